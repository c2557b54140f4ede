/*
 * Gets the configuration text over HTTP, parses it, ahead of time on a second thread if asked, and
 * builds the model root from it. Prefetch and Build meet in one static slot that holds the text
 * and the future of its parse. Build empties that slot, so a prefetched parse serves one Build at
 * most. Failures in download, parse or model building reach the caller as ConfigLoadError.
 */
#include "app/ConfigSource.h"

#include <future>
#include <memory>
#include <utility>

#include "engine/platform/Http.h"
#include "model/ConfigReader.h"
#include "model/FishRunner.h"

// The loop drops every trailing slash because kPath brings its own: "host//" becomes
// "host/config.json".
std::string ConfigSource::DownloadUrl(std::string server)
{
    if (server.empty()) server = kDefaultServer;
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server + kPath;
}

// `url` is taken by value so that the coroutine still owns it after the wait; `http` is a
// reference and must outlive the task.
engine::Task<std::string> ConfigSource::Download(engine::Http& http, std::string url, std::chrono::milliseconds timeout)
{
    engine::HttpOptions options;
    options.timeout = timeout;
    options.maxBytes = kMaxDocumentBytes;
    engine::HttpResponse response = co_await http.Get(url, options);
    if (!response.Succeeded()) {
        std::string why;
        // The timeout is tested first, so it is reported as one whatever `result` says.
        if (response.timedOut)
            why = "no answer within " + std::to_string(timeout.count()) + " ms";
        else if (response.result == engine::HttpResult::ProtocolError)
            why = "the server answered " + std::to_string(response.statusCode);
        else
            why = response.error.empty() ? std::string("no connection") : response.error;
        throw ConfigLoadError("configuration download failed: " + url + ": " + why);
    }
    if (response.body.empty())
        throw ConfigLoadError("configuration download failed: " + url + ": the answer was empty");
    // The body is a member, not a local variable, so without the move it would be copied.
    co_return std::move(response.body);
}

namespace {

// Main thread only; the parse itself runs on its own thread.
struct Prefetched {
    // The parse thread reads this string by reference: it must not change while `document` is
    // still running.
    std::string text;
    std::future<std::shared_ptr<const ConfigReader::Document>> document;
};
Prefetched& Pending()
{
    static Prefetched pending;
    return pending;
}

std::shared_ptr<const ConfigReader::Document> ParsedDocument(const std::string& text)
{
    Prefetched& pending = Pending();
    if (!pending.document.valid()) return ConfigReader::Parse(text);
    // Moving the future out leaves the slot invalid, so the next call parses for itself.
    auto document = std::move(pending.document);
    document.wait();  // the thread reads pending.text until then
    // Compared before the clear below, which would lose the prefetched text.
    const bool same = pending.text == text;
    pending.text.clear();
    if (!same) return ConfigReader::Parse(text);
    // An error thrown on the parse thread is thrown again here, inside Build's try block.
    return document.get();
}

}  // namespace

void ConfigSource::Prefetch(std::string text)
{
    Prefetched& pending = Pending();
    if (pending.document.valid()) pending.document.wait();  // its thread still reads the text about to go
    pending.text = std::move(text);
    // The thread reads the copy kept here, which stays until Build takes the result.
    pending.document = std::async(std::launch::async, [&text = pending.text] { return ConfigReader::Parse(text); });
}

FishRunner& ConfigSource::Build(const std::string& text, const std::string& source)
{
    try {
        // The temporary shared pointer keeps the document alive until CreateFromDocument has
        // returned.
        return FishRunner::CreateFromDocument(*ParsedDocument(text));
    } catch (const ConfigError& e) {
        throw ConfigLoadError("the configuration document from " + source + " cannot be used: " + e.what());
    } catch (const std::exception& e) {
        throw ConfigLoadError("the configuration document from " + source + " cannot be used: " + e.what());
    }
}
