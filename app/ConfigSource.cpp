#include "app/ConfigSource.h"

#include "engine/platform/Http.h"
#include "model/ConfigReader.h"
#include "model/FishRunner.h"

std::string ConfigSource::DownloadUrl(std::string server)
{
    if (server.empty()) server = kDefaultServer;
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server + kPath;
}

engine::Task<std::string> ConfigSource::Download(engine::Http& http, std::string url, std::chrono::milliseconds timeout)
{
    engine::HttpOptions options;
    options.timeout = timeout;
    options.maxBytes = kMaxDocumentBytes;
    engine::HttpResponse response = co_await http.Get(url, options);
    if (!response.Succeeded()) {
        std::string why;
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
    co_return std::move(response.body);
}

FishRunner& ConfigSource::Build(const std::string& text, const std::string& source)
{
    try {
        return FishRunner::CreateFromJson(text);
    } catch (const ConfigError& e) {
        throw ConfigLoadError("the configuration document from " + source + " cannot be used: " + e.what());
    } catch (const std::exception& e) {
        throw ConfigLoadError("the configuration document from " + source + " cannot be used: " + e.what());
    }
}
