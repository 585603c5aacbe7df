// Plain HTTP requests: a synchronous GET (or empty POST) on the calling thread, over TLS for https
// with the peer verified against the system's CA bundle. A 2xx reply calls onData with the body; any
// other status, a network or TLS failure, a body over 1 MiB or stallTimeoutS without progress calls
// onError. Tests replace the network with a scripted backend.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class Http {
public:
    explicit Http(std::string url);

    std::string url;
    std::function<void(const std::string& data)> onData;
    std::function<void(const std::string& message)> onError;

    // Runs the request to its end on this thread, then calls onData or onError once.
    void request(bool post = false);
    // From any thread: the request under way (or the next one) ends at once with onError("cancelled").
    void cancel();

    static constexpr std::size_t maxReplyBytes = 1024 * 1024;  // body
    static inline double stallTimeoutS = 10;  // s without a byte sent or received: an error
    static inline std::string caBundlePath = "/etc/ssl/certs/ca-certificates.crt";

    // What a backend answers: a status with its body, or an error text (network, TLS) without one.
    struct Reply {
        int status = 0;
        std::string body;
        std::string error;
    };
    // Answers requests in place of the network, on the requesting thread. It may block, and should
    // return (with any reply) soon after `cancelled` turns true.
    using Backend = std::function<Reply(const std::string& url, bool post, const std::atomic<bool>& cancelled)>;
    static void setBackend(Backend backend);  // empty: the network

private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
};
