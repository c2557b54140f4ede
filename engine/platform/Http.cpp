/*
 * Moves each GET from the calling thread to a worker and back. Get wraps the call in a Request and
 * puts it on incoming_ under mutex_; Run takes the queue over, gives each request a libcurl easy
 * handle in one shared multi handle, and drives all transfers in a single loop. WriteBody collects
 * the bytes, Finished turns the outcome into an HttpResponse, and Complete posts it to the main
 * thread. Start must have succeeded before anything else touches libcurl, which is why the later
 * Curl(nullptr) calls are dereferenced without a check.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

// Owned by one unique_ptr at a time: first in Get, then in incoming_, then in the worker's running
// map. libcurl holds raw pointers to the object and to errorBuffer, so it must stay at one address
// until its easy handle is cleaned up.
struct Http::Request {
    std::string url;
    HttpOptions options;
    TaskCompletionSource<HttpResponse> source;
    CURL* easy = nullptr;
    std::string body;
    // Set by WriteBody, so that Finished can tell a body over the limit from other failed writes.
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Request();
};

namespace {

// libcurl is loaded at the first request: most runs make none, and its libraries would take a good part of
// the program's start. The symbols are "curl_" and the name.
#define POND_CURL_ENTRY_POINTS(X)                                                     \
    X(CURLcode, global_init, (long))                                                  \
    X(CURL*, easy_init, ())                                                           \
    X(CURLcode, easy_setopt, (CURL*, CURLoption, ...))                                \
    X(CURLcode, easy_getinfo, (CURL*, CURLINFO, ...))                                 \
    X(void, easy_cleanup, (CURL*))                                                    \
    X(const char*, easy_strerror, (CURLcode))                                         \
    X(CURLM*, multi_init, ())                                                         \
    X(CURLMcode, multi_cleanup, (CURLM*))                                             \
    X(CURLMcode, multi_add_handle, (CURLM*, CURL*))                                   \
    X(CURLMcode, multi_remove_handle, (CURLM*, CURL*))                                \
    X(CURLMcode, multi_perform, (CURLM*, int*))                                       \
    X(CURLMsg*, multi_info_read, (CURLM*, int*))                                      \
    X(CURLMcode, multi_poll, (CURLM*, struct curl_waitfd[], unsigned int, int, int*)) \
    X(CURLMcode, multi_wakeup, (CURLM*))

// Calls go through this table of loaded functions, not through linked symbols, so another libcurl
// function needs its own row in the list above before it can be used.
struct CurlApi {
    POND_ENTRY_POINTS(POND_CURL_ENTRY_POINTS)
};

#undef POND_CURL_ENTRY_POINTS

// The loaded library (once, kept for the process), or null with the reason in *error.
const CurlApi* Curl(std::string* error)
{
    // The global_init step runs as part of loading; a non-empty string from it is the reason for
    // failure.
    return OpenEntryPoints<CurlApi>("libcurl.so.4", "libcurl", "curl_", error, [](CurlApi& curl) {
        return curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? std::string()
                                                                 : std::string("libcurl failed to start");
    });
}

// Loopback never goes through a proxy; other exclusions from the environment still apply.
std::string NoProxyList()
{
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value && *value) {
            list += ",";
            list += value;
            // The first non-empty variable wins; the two spellings are not merged.
            break;
        }
    }
    return list;
}

// Called by libcurl on the worker, inside multi_perform, once for each piece of the body.
// Returning a count other than the one offered makes libcurl fail the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* request = static_cast<Http::Request*>(user);
    const size_t bytes = size * count;
    // The limit itself is allowed: with maxBytes 10 and 8 bytes held, a piece of 2 is kept and a
    // piece of 3 ends the request.
    if (request->body.size() + bytes > request->options.maxBytes) {
        request->tooLarge = true;
        return 0;  // stops the transfer
    }
    request->body.append(data, bytes);
    return bytes;
}

// The source is copied into the posted closure, so the Request may be destroyed as soon as this
// returns.
void Complete(TaskCompletionSource<HttpResponse> source, HttpResponse response)
{
    MainThread::Post([source, response = std::move(response)]() mutable { source.TrySetResult(std::move(response)); });
}

// Must run while the easy handle still exists, since the status code is read from it. It moves the
// body out, so it is called once for a request.
HttpResponse Finished(Http::Request& request, CURLcode code)
{
    const CurlApi& curl = *Curl(nullptr);
    HttpResponse response;
    if (code == CURLE_OK) {
        curl.easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        response.body = std::move(request.body);
        // CURLE_OK only means that the exchange completed. A 404 arrives here and becomes
        // ProtocolError with its body kept, while a 302 counts as Success, because redirects are
        // not followed.
        if (response.statusCode >= 400) {
            response.result = HttpResult::ProtocolError;
            response.error = "HTTP " + std::to_string(response.statusCode);
        } else {
            response.result = HttpResult::Success;
        }
        return response;
    }
    response.result = HttpResult::ConnectionError;
    // Headers may have arrived before the failure, as with a body over the limit, so the status
    // can be non-zero here.
    curl.easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        response.timedOut = true;
        response.error = "timed out after " + std::to_string(request.options.timeout.count()) + " ms";
    } else if (request.tooLarge) {
        response.error = "the response is larger than " + std::to_string(request.options.maxBytes) + " bytes";
    } else {
        // The buffer holds the detailed message when libcurl wrote one; otherwise the general text
        // for the code is used.
        response.error = request.errorBuffer[0] ? request.errorBuffer : curl.easy_strerror(code);
    }
    return response;
}

}  // namespace

// The destructor body runs before the members go, so errorBuffer is still valid during the
// cleanup. A handle that was added to the multi handle must have been removed from it by then.
Http::Request::~Request()
{
    if (easy) Curl(nullptr)->easy_cleanup(easy);
}

Http::Http() = default;

Http::~Http()
{
    // Without a worker no request got past Start, so there is nothing to stop.
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    const CurlApi* curl = Curl(nullptr);
    // Ends the worker's poll at once instead of after up to a second. The multi handle is freed
    // only after the join, because Run uses it to its last transfer.
    curl->multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl->multi_cleanup(static_cast<CURLM*>(multi_));
}

bool Http::Start(std::string* error)
{
    // Serialises first requests from several threads, so that only one worker is created. It is
    // separate from mutex_, which the worker takes.
    std::lock_guard lock(startMutex_);
    if (worker_.joinable()) return true;
    // A failed start is final for this object: later requests get the same text and loading is not
    // tried again.
    if (!startError_.empty()) {
        *error = startError_;
        return false;
    }
    const CurlApi* curl = Curl(&startError_);
    if (curl && !(multi_ = curl->multi_init())) startError_ = "libcurl: cannot create a transfer set";
    if (!startError_.empty()) {
        *error = startError_;
        return false;
    }
    // Started last, since Run reads multi_ without a lock.
    worker_ = std::thread([this] { Run(); });
    return true;
}

Task<HttpResponse> Http::Get(std::string url, HttpOptions options)
{
    auto request = std::make_unique<Request>();
    request->url = std::move(url);
    request->options = options;
    // Taken before the request is moved into the queue, after which the worker may finish and
    // destroy it.
    Task<HttpResponse> task = request->source.GetTask();
    if (std::string error; !Start(&error)) {
        Complete(request->source, HttpResponse{HttpResult::ConnectionError, 0, false, error, {}});
        return task;
    }
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(request));
    }
    // Sent after the push, so the woken worker finds the request. libcurl remembers a wakeup that
    // comes before the poll begins, so none is lost in between.
    Curl(nullptr)->multi_wakeup(static_cast<CURLM*>(multi_));
    return task;
}

void Http::Run()
{
    const CurlApi& curl = *Curl(nullptr);
    CURLM* multi = static_cast<CURLM*>(multi_);
    const std::string noProxy = NoProxyList();
    std::map<CURL*, std::unique_ptr<Request>> running;

    for (;;) {
        std::deque<std::unique_ptr<Request>> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Swapping empties the queue in one step, so the lock is not held while transfers are
            // set up.
            fresh.swap(incoming_);
        }
        for (auto& request : fresh) {
            CURL* easy = curl.easy_init();
            if (!easy) {
                Complete(request->source,
                         HttpResponse{HttpResult::ConnectionError, 0, false, "libcurl: out of memory", {}});
                continue;
            }
            request->easy = easy;
            // libcurl reads a time-out of 0 as no limit, so zero and negative values become 1 ms.
            const long timeoutMs = static_cast<long>(std::max<std::int64_t>(1, request->options.timeout.count()));
            curl.easy_setopt(easy, CURLOPT_URL, request->url.c_str());
            // easy_setopt is variadic and does not convert its arguments: numeric options must be
            // passed as long, hence 1L and 0L.
            curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
            // Keeps libcurl from using signals for time-outs, which does not suit a program with
            // several threads.
            curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
            curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
            curl.easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
            curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
            curl.easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
            curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
            curl.easy_setopt(easy, CURLOPT_PRIVATE, request.get());
            if (curl.multi_add_handle(multi, easy) != CURLM_OK) {
                Complete(request->source,
                         HttpResponse{HttpResult::ConnectionError, 0, false, "libcurl: cannot start the request", {}});
                // The request stays in fresh, whose destruction at the end of this pass frees the
                // easy handle.
                continue;
            }
            // Moving the unique_ptr leaves the Request where it is, so the pointers given to
            // libcurl above stay valid.
            running.emplace(easy, std::move(request));
        }

        int stillRunning = 0;
        curl.multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl.multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The handle and the result are copied out first, because removing the handle
            // invalidates the message.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            auto it = running.find(easy);
            curl.multi_remove_handle(multi, easy);
            if (it == running.end()) continue;
            // Finished reads the easy handle, so it comes before the erase that destroys the
            // request and the handle with it.
            Complete(it->second->source, Finished(*it->second, code));
            running.erase(it);
        }
        // Returns early on socket activity, a libcurl timer or a wakeup; 1000 ms is only the
        // longest wait.
        curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Shutting down: drop what is still running; its tasks are abandoned.
    for (auto& [easy, request] : running) curl.multi_remove_handle(multi, easy);
    // The handles have left the multi handle above, so each Request destructor may now clean up
    // its own.
    running.clear();
    std::lock_guard lock(mutex_);
    incoming_.clear();
}

}  // namespace engine
