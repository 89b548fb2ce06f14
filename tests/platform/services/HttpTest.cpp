/*
 * The tests run LocalHttpClient against a real socket server on the loopback interface, and
 * FakeHttpClient against scripted answers. LocalServer serves connections on its own thread while
 * the test thread steps the engine through Await, which is how a result gets from the network back
 * to the main thread. An HTTP error status, a timeout, an abort and a refused address have to stay
 * distinguishable in HttpResponse.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "TaskStepping.h"
#include "platform/engine/MainThread.h"
#include "platform/services/FakeHttpClient.h"
#include "platform/services/LocalHttpClient.h"
#include "support/EngineTest.h"

using namespace engine::services;
using engine::HttpFailure;
using engine::HttpResponse;
using services_test::Await;

namespace {

// A tiny HTTP server on 127.0.0.1 for one test: "/word" answers 200, "/slow" never answers (the
// connection is held open until the server stops), anything else 404.
class LocalServer {
public:
    LocalServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        // The port was left at zero, so the system picks a free one, and it has to be read back
        // here before Url can be used.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Serve needs a listening socket and the other members already set
        // up.
        thread_ = std::thread([this] { Serve(); });
    }
    // The shutdown makes the blocked accept fail, which ends Serve. Joining before the descriptors
    // are closed matters: held_ is filled by the server thread and has no lock, so it may be read
    // here only once that thread has ended.
    ~LocalServer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listener_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void Serve() {
        for (;;) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // The request may arrive in pieces, so reading goes on until the blank line that ends
            // the headers, or until the client closes.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            // A client that gave up before its request was sent (an abort) leaves nothing to read.
            if (request.size() < 4) {
                ::close(client);
                continue;
            }
            // Skips the four characters of "GET " and takes everything up to the next space. For
            // "GET /word HTTP/1.1" that space is at index 9, so 9 - 4 = 5 characters give "/word".
            const std::string path = request.substr(4, request.find(' ', 4) - 4);
            if (path == "/slow") {
                // The descriptor is kept open and the loop moves on, so a silent connection does
                // not stop later ones from being served.
                held_.push_back(client);
                continue;
            }
            const bool found = path == "/word";
            const std::string body = found ? R"([{"word":"tea"}])" : "not here";
            const std::string response = std::string("HTTP/1.1 ") + (found ? "200 OK" : "404 Not Found") +
                                         "\r\nContent-Length: " + std::to_string(body.size()) +
                                         "\r\nConnection: close\r\n\r\n" + body;
            ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::vector<int> held_;
    std::thread thread_;
};

class HttpTest : public testing_support::EngineTest {
protected:
    // Declared before the client so that it is destroyed after it: the client goes away while the
    // server is still running.
    LocalServer server;
    LocalHttpClient http;
};

TEST_F(HttpTest, GetAnswersWithStatusAndBodyOnTheMainThread) {
    auto call = http.Get(server.Url("/word"), 5);
    bool onMain = false;
    auto waiter = [](engine::Task<HttpResponse> t, bool& main) -> engine::Task<void> {
        co_await t;
        main = engine::MainThread::IsMainThread();
    }(call.task, onMain);
    const HttpResponse response = Await(host(), call.task);
    EXPECT_TRUE(response.ok());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"([{"word":"tea"}])");
    Await(host(), waiter);
    EXPECT_TRUE(onMain);
}

TEST_F(HttpTest, NotFoundIsAnAnswerNotAFailure) {
    const HttpResponse response = Await(host(), http.Get(server.Url("/nothing"), 5).task);
    EXPECT_TRUE(response.answered());
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "not here");
}

TEST_F(HttpTest, AServerThatDoesNotAnswerTimesOut) {
    const HttpResponse response = Await(host(), http.Get(server.Url("/slow"), 0.2).task);
    EXPECT_EQ(response.failure, HttpFailure::Timeout);
    // No status line ever came, so the status stays 0 and only the failure tells what happened.
    EXPECT_EQ(response.status, 0);
}

TEST_F(HttpTest, AbortEndsARunningGet) {
    // The limit of 60 is far beyond the test's length, so the end can only come from the abort.
    auto call = http.Get(server.Url("/slow"), 60);
    StepFrames(3);
    EXPECT_FALSE(call.task.IsDone());
    call.Abort();
    const HttpResponse response = Await(host(), call.task);
    EXPECT_EQ(response.failure, HttpFailure::Aborted);
}

TEST_F(HttpTest, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", ""})
        EXPECT_EQ(Await(host(), http.Get(url, 5).task).failure, HttpFailure::BadUrl) << url;
}

TEST_F(HttpTest, DoubleAnswersByAddressAndAnAbortWinsOverALaterAnswer) {
    FakeHttpClient fake;
    fake.responses[server.Url("/word")] = HttpResponse{200, "scripted", HttpFailure::None, ""};
    fake.script.Next("Get", Reply::AfterFrames(5));
    auto aborted = fake.Get(server.Url("/word"), 5);
    aborted.Abort();
    // Six frames pass the moment the scripted answer was due at five, so an answer that replaced
    // the abort would show here.
    StepFrames(6);
    EXPECT_EQ(aborted.task.Result().failure, HttpFailure::Aborted);

    EXPECT_EQ(Await(host(), fake.Get(server.Url("/word"), 5).task).body, "scripted");
    // An address missing from responses gives a network failure, not a 404.
    EXPECT_EQ(Await(host(), fake.Get(server.Url("/other"), 5).task).failure, HttpFailure::Network);
    // The aborted Get is counted as well.
    EXPECT_EQ(fake.requested.size(), 3u);
}

}  // namespace
