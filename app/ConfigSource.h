#pragma once
// Where the configuration document comes from: the "config" bundle, or the configuration server under the host's
// test flag "online_config". Either way a document that cannot be had or used ends start-up with one clear
// message; nothing falls back silently and no stored progress is touched.
#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/core/Task.h"

namespace engine {
class Http;
}
class FishRunner;

struct ConfigLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ConfigSource {
    static constexpr const char* kDefaultServer = "http://127.0.0.1:20080";
    static constexpr const char* kPath = "/config.json";
    static constexpr std::chrono::milliseconds kDownloadTimeout{10000};
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{8} << 20;

    // The server address with the document's path; a trailing "/" on the server is dropped.
    static std::string DownloadUrl(std::string server);

    // GET of the document; fails with ConfigLoadError naming the address and what went wrong (refused, timed out,
    // an HTTP error status, an empty body).
    static engine::Task<std::string> Download(engine::Http& http, std::string url,
                                              std::chrono::milliseconds timeout = kDownloadTimeout);

    // The model root built from the text; a document the model refuses fails with ConfigLoadError naming
    // `source` and the model's own reason.
    static FishRunner& Build(const std::string& text, const std::string& source);

    // Starts parsing `text` on a thread of its own; a later Build of the same text takes that parse instead of
    // parsing again (its errors come out of Build as before).
    static void Prefetch(std::string text);
};
