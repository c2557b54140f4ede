/*
 * The constructor binds and listens before it starts the worker, so the port is known once it
 * returns and an early client waits in the backlog. The worker serves one connection at a time: it
 * reads the request head, records it, then replies or keeps the socket open.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers every request with a fixed status and body, or accepts and
// never answers. Runs on its own thread until destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pondtest {

class LoopbackServer {
public:
    enum class Mode { Answer, Silent };

    LoopbackServer(Mode mode, int status = 200, std::string body = {})
        : mode_(mode), status_(status), body_(std::move(body))
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) throw std::runtime_error("socket");
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so servers in parallel tests don't collide;
        // getsockname below reads back the choice.
        addr.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0)
            throw std::runtime_error("bind");
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackServer()
    {
        stop_ = true;
        // The worker uses the descriptors and held_, so it must have ended before they are closed.
        thread_.join();
        for (int c : held_) ::close(c);
        ::close(fd_);
    }

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Requests() const { return requests_; }
    std::string LastRequestLine() const { return lastLine_; }

private:
    void Run()
    {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 50 ms timeout makes an idle worker look at stop_ regularly; a blocking accept
            // would keep the destructor waiting in join.
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string request;
            char buf[4096];
            // A request may arrive in pieces, so reading goes on until the blank line after the
            // headers. A client that closes or stays silent for 2 s ends the loop too, and what
            // came in is still counted and handled.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 2000) <= 0) break;
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            ++requests_;
            // Without a line break find gives npos, and the whole text is kept.
            lastLine_ = request.substr(0, request.find("\r\n"));
            if (mode_ == Mode::Silent) {
                // Closing the socket here would show the client an end of stream; holding it makes
                // the client wait.
                held_.push_back(c);
                continue;
            }
            std::string reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Type: application/json\r\n" +
                "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    Mode mode_;
    int status_;
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::string lastLine_;
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace pondtest
