// HTTP client: replies of a loopback server (lengths, chunks, statuses, the 1 MiB cap, a stall, a
// cancel), refused addresses, TLS against a server that speaks no TLS, and the scripted backend.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "sys/Http.h"

namespace {

// A one-connection server on 127.0.0.1: reads the request head (unless `answerAtOnce`), sends
// `reply`, then (unless told to hold) closes. Holding keeps the connection open and silent until the
// server is destroyed.
class LoopbackServer {
public:
    // The socket is already listening when the constructor returns, so a client can connect before
    // the worker has reached accept.
    explicit LoopbackServer(std::string reply, bool hold = false, bool answerAtOnce = false)
        : reply_(std::move(reply)), hold_(hold), answerAtOnce_(answerAtOnce) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which lets the system choose a free one; getsockname reads the
        // choice back for url().
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // Started last, since serve() uses the fields set up above.
        worker_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // The order matters: the flag ends a hold loop, shutdown wakes an accept that no client
        // has reached, and the listener is closed only after the join, when the worker no longer
        // uses it.
        done_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        worker_.join();
        ::close(listener_);
    }
    std::string url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/version.downloadMe";
    }
    // Takes no lock. The worker stops appending before it sends the reply, so call this once the
    // reply has arrived.
    std::string request() const { return request_; }

private:
    void serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        // The head can arrive in pieces, so the search for the closing blank line runs over
        // everything received so far. A TLS client's opening bytes need not contain one, and
        // waiting for it would stall both sides; answerAtOnce_ skips the read for that case.
        while (!answerAtOnce_ && request_.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request_.append(buffer, static_cast<std::size_t>(got));
        }
        for (std::size_t sent = 0; sent < reply_.size();) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
            // closed by the client, for instance at the size cap, into an error return instead of
            // a signal that would end the test process.
            const ssize_t n = ::send(client, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        while (hold_ && !done_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::close(client);
    }
    std::string reply_;
    bool hold_;
    bool answerAtOnce_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> done_{false};
    std::string request_;
    std::thread worker_;
};

// An empty optional means the callback didn't run, which keeps a reply with an empty body apart
// from no reply.
struct Outcome {
    std::optional<std::string> data, error;
};
// request() blocks until a callback has run, so capturing the local outcome by reference is
// enough.
Outcome fetch(const std::string& url) {
    Outcome outcome;
    Http http(url);
    http.onData = [&](const std::string& d) { outcome.data = d; };
    http.onError = [&](const std::string& e) { outcome.error = e; };
    http.request();
    EXPECT_NE(outcome.data.has_value(), outcome.error.has_value()) << "exactly one of the two callbacks";
    return outcome;
}

// The backend and the stall time are static and would leak into later tests, so teardown restores
// them after each one.
class HttpClient : public ::testing::Test {
protected:
    void TearDown() override {
        Http::setBackend(nullptr);
        Http::stallTimeoutS = 10;
    }
};

}  // namespace

TEST_F(HttpClient, ReadsTheBodyOfA2xxReplyByLengthByChunksOrToTheEnd) {
    struct Case {
        std::string reply, body;
    };
    // A declared length cuts off what follows it, and the header's name matches in either case.
    // The chunks of 2 and 1 bytes join to "1.6". With neither header, the body ends when the
    // server closes the connection.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n1.6", "1.6"},
        {"HTTP/1.1 200 OK\r\ncontent-length: 3\r\n\r\n1.6 and more", "1.6"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n1.\r\n1\r\n6\r\n0\r\n\r\n", "1.6"},
        {"HTTP/1.0 204 No Content\r\n\r\n", ""},
        {"HTTP/1.1 200 OK\r\n\r\nto the end", "to the end"},
    };
    for (const auto& c : cases) {
        LoopbackServer server(c.reply);
        const Outcome outcome = fetch(server.url());
        EXPECT_EQ(outcome.data.value_or("<error: " + outcome.error.value_or("") + ">"), c.body) << c.reply;
        // rfind with position 0 tests for a prefix; further headers may follow.
        EXPECT_EQ(server.request().rfind("GET /version.downloadMe HTTP/1.1\r\nHost: 127.0.0.1\r\n", 0), 0u)
            << server.request();
    }
}

TEST_F(HttpClient, OtherStatusesTruncatedAndOversizedRepliesAreErrors) {
    const std::string big(Http::maxReplyBytes + 1, 'x');
    struct Case {
        std::string reply, error;
    };
    // The cap trips in two ways: a declared length over it is refused from the header alone, as no
    // body is sent there, and without a length the reading itself has to stop. Redirects aren't
    // followed, so 301 is an error like 404.
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "HTTP status 404"},
        {"HTTP/1.1 301 Moved\r\nLocation: http://elsewhere/\r\n\r\n", "HTTP status 301"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", "the connection closed before the whole reply"},
        {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n", "the reply is larger than 1 MiB"},
        {"HTTP/1.1 200 OK\r\n\r\n" + big, "the reply is larger than 1 MiB"},
        {"nonsense\r\n\r\n", "the reply is not HTTP"},
        {"", "the connection closed before a complete reply"},
    };
    for (const auto& c : cases) {
        LoopbackServer server(c.reply);
        const Outcome outcome = fetch(server.url());
        EXPECT_EQ(outcome.error.value_or("<data>"), c.error) << c.reply.substr(0, 60);
    }
}

TEST_F(HttpClient, ASilentServerIsAnErrorAfterTheStallTimeAndACancelEndsTheWaitAtOnce) {
    Http::stallTimeoutS = 0.2;
    {
        // One of the three promised bytes arrives and the connection stays open, so neither the
        // length nor a close can end the wait.
        LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n1", true);
        EXPECT_EQ(fetch(server.url()).error.value_or(""), "no progress for 0.2 s");
    }
    // Long enough that the stall timer can't be what ends the request.
    Http::stallTimeoutS = 600;
    LoopbackServer server("", true);
    Http http(server.url());
    std::optional<std::string> error;
    http.onError = [&](const std::string& e) { error = e; };
    std::thread worker([&] { http.request(); });
    // Gives the request time to connect and start waiting, so that cancel interrupts a wait in
    // progress. error is read only after the join, so it needs no lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    http.cancel();
    worker.join();
    EXPECT_EQ(error.value_or(""), "cancelled");
}

TEST_F(HttpClient, RefusesAddressesOutsideHttpAndHttps) {
    // Besides other schemes, the list holds a missing scheme, an empty host, a space in the host,
    // a line break that would add a header line, and a user name before the host.
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "127.0.0.1/x", "http://",
                                  "http://a b/", "http://host/x\r\nX-Injected: 1", "http://user@127.0.0.1/"}) {
        const Outcome outcome = fetch(url);
        EXPECT_TRUE(outcome.error.has_value()) << url;
    }
}

TEST_F(HttpClient, HttpsNeedsATlsPeer) {
    // Plain HTTP bytes arrive where the client expects the handshake. Only the start of the
    // message is compared, leaving its details open.
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n1.6", false, true);
    const Outcome outcome = fetch(server.url("https"));
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->rfind("TLS handshake", 0), 0u) << *outcome.error;
}

TEST_F(HttpClient, TheScriptedBackendAnswersInPlaceOfTheNetwork) {
    std::string asked;
    // Scripted replies pass through the same status rule as network ones: 410 becomes "HTTP status
    // 410". A status of 0 with a text stands for a failed connection, and that text reaches
    // onError unchanged.
    Http::setBackend([&](const std::string& url, bool, const std::atomic<bool>&) {
        asked = url;
        return url.ends_with("/ok") ? Http::Reply{200, "1.6", ""}
             : url.ends_with("/gone") ? Http::Reply{410, "", ""}
                                      : Http::Reply{0, "", "no route"};
    });
    EXPECT_EQ(fetch("https://example.invalid/ok").data.value_or(""), "1.6");
    EXPECT_EQ(asked, "https://example.invalid/ok");
    EXPECT_EQ(fetch("https://example.invalid/gone").error.value_or(""), "HTTP status 410");
    EXPECT_EQ(fetch("https://example.invalid/down").error.value_or(""), "no route");
}
