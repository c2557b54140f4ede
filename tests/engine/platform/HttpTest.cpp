/*
 * Runs real requests of the Http client against a small server on the loopback address, covering
 * results, errors, timeouts, the size limit and the thread on which a request completes. Fetch is
 * a coroutine that awaits one request and stores the outcome in the caller's variables, and
 * GetAndWait pumps until it has finished. Completion travels through the MainThread queue, so a
 * test that does not drain that queue sees no request finish.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>

#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/platform/Http.h"
#include "tests/support/Pump.h"

using engine::Http;
using engine::HttpOptions;
using engine::HttpResponse;
using engine::HttpResult;
using pondtest::PumpUntil;

namespace {

// A loopback HTTP server on a thread. A silent one listens but never accepts, so requests hang.
class TinyServer {
public:
    explicit TinyServer(bool silent = false)
    {
        listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so servers can run side by side; getsockname
        // below reads back which one it was.
        address.sin_port = 0;
        if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd_, 16) != 0)
            throw std::runtime_error("cannot listen on loopback");
        socklen_t length = sizeof address;
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (pipe(wake_) != 0) throw std::runtime_error("pipe");
        // Without this thread connections still succeed, because the kernel completes them into
        // the listen backlog. The client then waits for an answer that does not come.
        if (!silent) thread_ = std::thread([this] { Serve(); });
    }
    // The byte in the pipe wakes Serve out of its poll. The join must come before the descriptors
    // are closed, or the thread could poll numbers that are closed or already reused.
    ~TinyServer()
    {
        if (write(wake_[1], "x", 1) < 0) {}
        if (thread_.joinable()) thread_.join();
        close(listenFd_);
        close(wake_[0]);
        close(wake_[1]);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Port() const { return port_; }

    // Holds each byte value once, starting with zero, so a client that handled the body as a C
    // string would lose all of it.
    static std::string Bytes()
    {
        std::string bytes;
        for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
        return bytes;
    }

private:
    void Serve()
    {
        const std::map<std::string, std::pair<int, std::string>> routes = {
            {"/text", {200, "hello, pond"}},
            {"/bytes", {200, Bytes()}},
            {"/missing", {404, "not here"}},
            {"/big", {200, std::string(200000, 'b')}},
        };
        for (;;) {
            // Waits without a time limit for a client or the wake-up byte. The pipe is looked at
            // first, so shutdown wins over a client that is already waiting.
            pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) return;
            const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            // A request can arrive in pieces, so reading goes on to the blank line that ends the
            // headers. The 5 s limit keeps a client that sends nothing from holding the server for
            // good.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd in{client, POLLIN, 0};
                if (poll(&in, 1, 5000) != 1) break;
                const ssize_t got = read(client, buffer, sizeof buffer);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // In "GET /text HTTP/1.1" the first space is at 3 and the second at 9, so the path
            // starts at 4 and is 5 characters long.
            const std::size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            auto it = routes.find(path);
            const int status = it == routes.end() ? 404 : it->second.first;
            const std::string body = it == routes.end() ? "" : it->second.second;
            const std::string response = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            // send may take less than it is offered, so the loop continues from where it stopped.
            // MSG_NOSIGNAL turns a client that has hung up into an error return; the signal sent
            // otherwise would end the test process.
            for (std::size_t sent = 0; sent < response.size();) {
                const ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            close(client);
        }
    }

    int listenFd_ = -1;
    // Serve polls the read end, index 0; the destructor writes to index 1.
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
};

// The address and options are taken by value, so they live in the coroutine while it is suspended.
// The other parameters are references and must outlive the request.
engine::Task<void> Fetch(Http& http, std::string url, HttpOptions options, HttpResponse& out, std::thread::id& where,
                         bool& done)
{
    out = co_await http.Get(std::move(url), options);
    where = std::this_thread::get_id();
    // Set last, so whoever sees it true finds the response and thread id already filled in.
    done = true;
}

HttpResponse GetAndWait(Http& http, const std::string& url, HttpOptions options = {})
{
    HttpResponse response;
    std::thread::id where;
    bool done = false;
    auto task = Fetch(http, url, options, response, where, done);
    EXPECT_TRUE(PumpUntil([&] { return done; })) << url;
    return response;
}

struct HttpTest : testing::Test {
    // One test expects exactly one queued post, so nothing may be left over from the test before.
    void SetUp() override
    {
        engine::MainThread::Clear();
        engine::MainThread::BindToCurrentThread();
    }
    void TearDown() override { engine::MainThread::Clear(); }
};

struct Case {
    const char* path;
    HttpResult result;
    long status;
    std::string body;
};

}  // namespace

TEST_F(HttpTest, GetReturnsTextBytesAndHttpErrors)
{
    TinyServer server;
    Http http;
    const Case cases[] = {
        {"/text", HttpResult::Success, 200, "hello, pond"},
        {"/bytes", HttpResult::Success, 200, TinyServer::Bytes()},
        {"/missing", HttpResult::ProtocolError, 404, "not here"},
    };
    for (const Case& c : cases) {
        const HttpResponse response = GetAndWait(http, server.Url(c.path));
        EXPECT_EQ(response.result, c.result) << c.path << ": " << response.error;
        EXPECT_EQ(response.statusCode, c.status) << c.path;
        // Compared inside EXPECT_TRUE, so a mismatch prints the path and not the raw bytes.
        EXPECT_TRUE(response.body == c.body) << c.path;
        EXPECT_FALSE(response.timedOut) << c.path;
        // An error text is present exactly when the request did not succeed; the 404 has one and
        // still delivers its body.
        EXPECT_EQ(response.error.empty(), c.result == HttpResult::Success) << c.path;
    }
    const auto bytes = GetAndWait(http, server.Url("/bytes")).Bytes();
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(bytes[0], 0);
    // The bytes must come out unsigned; as a signed char the last one would be -1.
    EXPECT_EQ(bytes[255], 255);
}

TEST_F(HttpTest, TheTaskCompletesAndResumesOnlyOnTheMainThread)
{
    TinyServer server;
    Http http;
    HttpResponse response;
    std::thread::id where;
    bool done = false;
    auto task = Fetch(http, server.Url("/text"), {}, response, where, done);

    // The worker finishes by posting to the main thread; until the queue is drained nothing has moved on.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Watches the queue without draining it. The time limit ends the loop if the worker does not
    // post, and the assertion below then fails.
    while (engine::MainThread::PendingCount() == 0 && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(engine::MainThread::PendingCount(), 1u);
    EXPECT_FALSE(done);
    engine::MainThread::RunPending();  // completes the request's task, which queues the waiting routine
    // Still false because a call to RunPending leaves what is queued during it for the next call.
    EXPECT_FALSE(done);
    engine::MainThread::RunPending();  // the routine resumes here, on this thread
    ASSERT_TRUE(done);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(response.body, "hello, pond");
}

TEST_F(HttpTest, AServerThatNeverAnswersTimesOut)
{
    TinyServer silent(true);
    Http http;
    HttpOptions options;
    options.timeout = std::chrono::milliseconds(200);
    const HttpResponse response = GetAndWait(http, silent.Url("/config.json"), options);
    // A timeout shares its result with other connection failures; timedOut is what tells them
    // apart. The status stays 0, as no response came.
    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    EXPECT_TRUE(response.timedOut);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    EXPECT_EQ(response.statusCode, 0);
}

TEST_F(HttpTest, AHangingRequestBlocksNoOtherAndIsDroppedAtShutdown)
{
    TinyServer silent(true);
    TinyServer server;
    // Declared outside the block because the hanging coroutine holds references to them and can
    // outlive the client.
    HttpResponse hung, quick;
    std::thread::id where1, where2;
    bool hungDone = false, quickDone = false;
    {
        Http http;
        HttpOptions patient;
        // Much longer than the test should take, so a client that waited for the request in its
        // destructor would show as a long stall.
        patient.timeout = std::chrono::seconds(60);
        // The hanging request starts first; a client that handled one request at a time would hold
        // the second one back.
        auto t1 = Fetch(http, silent.Url("/config.json"), patient, hung, where1, hungDone);
        auto t2 = Fetch(http, server.Url("/text"), {}, quick, where2, quickDone);
        ASSERT_TRUE(PumpUntil([&] { return quickDone; }));
        EXPECT_EQ(quick.body, "hello, pond");
        EXPECT_FALSE(hungDone);
    }  // the client goes with the request still hanging: it must not wait for it
    // Runs whatever the shutdown may have queued, to show that the dropped request does not
    // complete afterwards.
    engine::MainThread::RunPending();
    EXPECT_FALSE(hungDone);
}

TEST_F(HttpTest, RefusedUnsupportedAndOversizedRequestsFailCleanly)
{
    TinyServer server;
    int closedPort;
    {
        // The temporary server is destroyed at the end of this statement, leaving a port number
        // that was free a moment ago.
        closedPort = TinyServer(true).Port();
    }  // nothing listens there any more
    Http http;
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", std::string("file:///etc/passwd"),
          std::string("ftp://127.0.0.1/"), std::string("not an address")}) {
        const HttpResponse response = GetAndWait(http, url);
        EXPECT_EQ(response.result, HttpResult::ConnectionError) << url;
        EXPECT_FALSE(response.error.empty()) << url;
        EXPECT_TRUE(response.body.empty()) << url;
        EXPECT_FALSE(response.timedOut) << url;
    }
    HttpOptions small;
    small.maxBytes = 1000;
    const HttpResponse big = GetAndWait(http, server.Url("/big"), small);
    // The server did answer with 200, but a body over the limit turns the whole request into a
    // ConnectionError.
    EXPECT_EQ(big.result, HttpResult::ConnectionError);
    EXPECT_NE(big.error.find("larger than 1000"), std::string::npos) << big.error;
    // With default options the same client fetches the same body in full, so the limit belongs to
    // the single request and the refusal left the client usable.
    EXPECT_EQ(GetAndWait(http, server.Url("/big")).body.size(), 200000u);
}
