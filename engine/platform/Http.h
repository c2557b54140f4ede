#pragma once
// HTTP GET through libcurl on one worker thread. Each request has a time-out; its task completes on the main
// thread (phase 1 of a later frame), so continuations never run on the worker. libcurl is loaded, and the
// worker started, at the first request; without libcurl every request fails with a connection error saying so.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

enum class HttpResult {
    Success,  // a response with a status below 400
    ConnectionError,  // no usable response: refused, unreachable, timed out, refused address, too large
    ProtocolError,  // the server answered with a status of 400 or more
};

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long statusCode = 0;  // 0 when no response arrived
    bool timedOut = false;
    std::string error;  // empty on success
    std::string body;  // the received bytes, as they came

    bool Succeeded() const { return result == HttpResult::Success; }
    const std::string& Text() const { return body; }
    std::vector<std::uint8_t> Bytes() const { return {body.begin(), body.end()}; }
};

struct HttpOptions {
    std::chrono::milliseconds timeout{10000};  // the whole request, connection included
    std::size_t maxBytes = std::size_t{64} << 20;  // a larger body fails the request
};

class Http {
public:
    Http();
    // Stops the worker. Requests still running are dropped: their tasks never complete.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // GET of an http:// or https:// address (other schemes fail at once). Never throws for a bad address or
    // network trouble: the response says what went wrong.
    Task<HttpResponse> Get(std::string url, HttpOptions options = {});

    struct Request;  // one transfer (internal)

private:
    // Loads libcurl and starts the worker once; false with the reason (kept for later requests) if it cannot.
    bool Start(std::string* error);
    void Run();

    std::mutex startMutex_;
    std::string startError_;

    std::mutex mutex_;
    std::deque<std::unique_ptr<Request>> incoming_;
    bool stopping_ = false;
    void* multi_ = nullptr;  // CURLM*
    std::thread worker_;
};

}  // namespace engine
