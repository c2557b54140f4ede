#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

struct Http::Request {
    std::string url;
    HttpOptions options;
    TaskCompletionSource<HttpResponse> source;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Request()
    {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

void GlobalInit()
{
    static const bool ready = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to start");
        return true;
    }();
    (void)ready;
}

// Loopback never goes through a proxy; other exclusions from the environment still apply.
std::string NoProxyList()
{
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value && *value) {
            list += ",";
            list += value;
            break;
        }
    }
    return list;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* request = static_cast<Http::Request*>(user);
    const size_t bytes = size * count;
    if (request->body.size() + bytes > request->options.maxBytes) {
        request->tooLarge = true;
        return 0;  // stops the transfer
    }
    request->body.append(data, bytes);
    return bytes;
}

void Complete(TaskCompletionSource<HttpResponse> source, HttpResponse response)
{
    MainThread::Post([source, response = std::move(response)]() mutable { source.TrySetResult(std::move(response)); });
}

HttpResponse Finished(Http::Request& request, CURLcode code)
{
    HttpResponse response;
    if (code == CURLE_OK) {
        curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        response.body = std::move(request.body);
        if (response.statusCode >= 400) {
            response.result = HttpResult::ProtocolError;
            response.error = "HTTP " + std::to_string(response.statusCode);
        } else {
            response.result = HttpResult::Success;
        }
        return response;
    }
    response.result = HttpResult::ConnectionError;
    curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        response.timedOut = true;
        response.error = "timed out after " + std::to_string(request.options.timeout.count()) + " ms";
    } else if (request.tooLarge) {
        response.error = "the response is larger than " + std::to_string(request.options.maxBytes) + " bytes";
    } else {
        response.error = request.errorBuffer[0] ? request.errorBuffer : curl_easy_strerror(code);
    }
    return response;
}

}  // namespace

Http::Http()
{
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl: cannot create a transfer set");
    worker_ = std::thread([this] { Run(); });
}

Http::~Http()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

Task<HttpResponse> Http::Get(std::string url, HttpOptions options)
{
    auto request = std::make_unique<Request>();
    request->url = std::move(url);
    request->options = options;
    Task<HttpResponse> task = request->source.GetTask();
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(request));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return task;
}

void Http::Run()
{
    CURLM* multi = static_cast<CURLM*>(multi_);
    const std::string noProxy = NoProxyList();
    std::map<CURL*, std::unique_ptr<Request>> running;

    for (;;) {
        std::deque<std::unique_ptr<Request>> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            fresh.swap(incoming_);
        }
        for (auto& request : fresh) {
            CURL* easy = curl_easy_init();
            if (!easy) {
                Complete(request->source,
                         HttpResponse{HttpResult::ConnectionError, 0, false, "libcurl: out of memory", {}});
                continue;
            }
            request->easy = easy;
            const long timeoutMs = static_cast<long>(std::max<std::int64_t>(1, request->options.timeout.count()));
            curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
            curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
            curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
                Complete(request->source,
                         HttpResponse{HttpResult::ConnectionError, 0, false, "libcurl: cannot start the request", {}});
                continue;
            }
            running.emplace(easy, std::move(request));
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            auto it = running.find(easy);
            curl_multi_remove_handle(multi, easy);
            if (it == running.end()) continue;
            Complete(it->second->source, Finished(*it->second, code));
            running.erase(it);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Shutting down: drop what is still running; its tasks are abandoned.
    for (auto& [easy, request] : running) curl_multi_remove_handle(multi, easy);
    running.clear();
    std::lock_guard lock(mutex_);
    incoming_.clear();
}

}  // namespace engine
