// The chat client's end of the presence socket, for tests: listens on <folder>/discord-ipc-0, takes
// one connection at a time, reads and writes frames (opcode, length, JSON) with timeouts.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "json/Json.h"

// Plays the listening side of a Unix socket so a test can exchange framed messages with the code
// that connects to it. A test constructs the fake first, since the socket must exist before
// anything can connect, then calls accept before reading or sending. Both directions share one
// client descriptor, which is -1 while nobody is connected.
struct ChatFrame {
    std::uint32_t opcode = 0;
    Value json;
};

class FakeChatClient {
public:
    explicit FakeChatClient(const std::string& folder) {
        path_ = folder + "/discord-ipc-0";
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying one byte less than the array holds keeps the terminator from the zeroed struct.
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener_, 4), 0);
    }
    ~FakeChatClient() {
        dropClient();
        ::close(listener_);
        ::unlink(path_.c_str());
    }
    bool accept(int timeoutMs = 2000) {
        pollfd wait{listener_, POLLIN, 0};
        if (::poll(&wait, 1, timeoutMs) <= 0) return false;
        // The old connection is closed only once a new one is waiting, so a timed-out accept
        // leaves it usable.
        dropClient();
        client_ = ::accept(listener_, nullptr, nullptr);
        return client_ >= 0;
    }
    std::optional<ChatFrame> read(int timeoutMs = 2000) {
        std::uint32_t header[2];
        if (!readExactly(header, 8, timeoutMs)) return std::nullopt;
        std::string body(header[1], '\0');
        if (!readExactly(body.data(), body.size(), timeoutMs)) return std::nullopt;
        return ChatFrame{header[0], Json::parse(body)};
    }
    // claimedLength puts a false length in the header while the body stays as given: a claim of
    // 100 with the body {} still sends 8 + 2 bytes.
    void send(std::uint32_t opcode, const std::string& json, std::optional<std::uint32_t> claimedLength = {}) {
        const std::uint32_t header[2] = {opcode, claimedLength.value_or(std::uint32_t(json.size()))};
        std::string bytes(reinterpret_cast<const char*>(header), 8);
        bytes += json;
        // MSG_NOSIGNAL turns a write to a closed peer into a failed assertion instead of a SIGPIPE
        // that would end the test process.
        ASSERT_EQ(::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    void sendReady() { send(1, R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1}})"); }
    void dropClient() {
        if (client_ >= 0) ::close(client_);
        client_ = -1;
    }

private:
    // A stream may deliver a frame in pieces, so this loops until size bytes have arrived. The
    // timeout restarts for each piece, and size 0 succeeds without waiting.
    bool readExactly(void* into, size_t size, int timeoutMs) {
        auto* bytes = static_cast<char*>(into);
        size_t done = 0;
        while (done < size) {
            pollfd wait{client_, POLLIN, 0};
            if (::poll(&wait, 1, timeoutMs) <= 0) return false;
            const ssize_t n = ::recv(client_, bytes + done, size - done, 0);
            if (n <= 0) return false;
            done += size_t(n);
        }
        return true;
    }
    std::string path_;
    int listener_ = -1;
    int client_ = -1;
};

