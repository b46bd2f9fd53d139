// The real network check, against a server on the loopback: libcurl is opened
// on first use, so a wrong library name or symbol shows here as "offline".
#include "game/ads/IcoPresent.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace game {
namespace {

// Listens on a free loopback port and answers one request with an empty 204.
class OneAnswerServer {
public:
    OneAnswerServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(fd_, 1) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([fd = fd_] {
            const int c = accept(fd, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            (void)!recv(c, buf, sizeof buf, 0);
            const std::string reply = "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)!send(c, reply.data(), reply.size(), 0);
            close(c);
        });
    }
    ~OneAnswerServer() {
        if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST(ProbeAddress, AnAnswerOfAnyStatusIsOnlineAndARefusalIsOffline) {
    int refusedPort = 0;
    {
        OneAnswerServer server;
        ASSERT_NE(server.port(), 0);
        EXPECT_TRUE(ProbeAddress("http://127.0.0.1:" + std::to_string(server.port()) + "/"));
        refusedPort = server.port();
    }
    // The server is gone: nothing listens there now.
    EXPECT_FALSE(ProbeAddress("http://127.0.0.1:" + std::to_string(refusedPort) + "/"));
}

}  // namespace
}  // namespace game
