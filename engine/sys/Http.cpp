// HTTP/1.1 over a socket of our own (so every wait is bounded and can be cancelled), with mbedTLS on
// top for https. The reply is read to the end of the connection, then its status and body are taken.
#include "sys/Http.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

// Sends one GET or POST and hands the outcome to a callback. request asks the scripted backend if
// one is set, else fetch, which parses the address, opens a Stream, writes the request and
// collects the reply. Stream passes bytes straight to its Connection or through mbedTLS, whose
// callbacks lead back to the same Connection. Errors inside travel as Failure and become the
// reply's error text in request. The cancel flag is shared by reference down to the socket waits;
// backendMutex guards only the backend.
std::mutex backendMutex;
Http::Backend backend;

// Its text reaches the user of Http unchanged as the error given to onError, so messages are
// worded for that.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The port stays text because getaddrinfo takes it in that form. The path keeps its leading slash
// and any query.
struct Address {
    bool tls = false;
    std::string host, port, path;
};

// scheme://host[:port][/path]; only http and https, and no control characters anywhere.
Address parseAddress(const std::string& url) {
    // Host and path go into the request unchanged, where a blank or a line end would break up the
    // request line.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7F) throw Failure("the address holds a blank or a control character");
    Address address;
    std::string rest;
    if (url.rfind("https://", 0) == 0) {
        address.tls = true;
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        throw Failure("only http:// and https:// addresses are requested");
    }
    // After the scheme, `host:8080/a?b` splits into the authority `host:8080` and the path `/a?b`;
    // the authority then gives port 8080 and host `host`. Without a slash the path is `/`.
    const std::size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    address.path = slash == std::string::npos ? "/" : rest.substr(slash);
    if (authority.find('@') != std::string::npos) throw Failure("addresses with user names are not requested");
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']') == std::string::npos) {
        address.port = authority.substr(colon + 1);
        authority = authority.substr(0, colon);
    }
    // getaddrinfo wants an IPv6 address without its brackets.
    if (authority.size() > 2 && authority.front() == '[' && authority.back() == ']')
        authority = authority.substr(1, authority.size() - 2);
    if (authority.empty()) throw Failure("the address names no host");
    if (address.port.empty()) address.port = address.tls ? "443" : "80";
    address.host = authority;
    return address;
}

using Clock = std::chrono::steady_clock;

// One socket with waits bounded by the stall timeout and broken off by the cancel flag.
class Connection {
public:
    // Tries the resolved addresses in turn and keeps the first that connects. The sockets are
    // non-blocking, so connect usually returns at once with EINPROGRESS and awaitConnect does the
    // waiting.
    Connection(const Address& address, const std::atomic<bool>& cancelled) : cancelled_(cancelled) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (const int status = getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found); status != 0)
            throw Failure("cannot resolve " + address.host + ": " + gai_strerror(status));
        std::string lastError = "no address to connect to";
        for (addrinfo* a = found; a && fd_ < 0; a = a->ai_next) {
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0) continue;
            if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || (errno == EINPROGRESS && awaitConnect(fd, lastError))) {
                fd_ = fd;
            } else {
                if (errno != EINPROGRESS) lastError = std::strerror(errno);
                ::close(fd);
            }
        }
        freeaddrinfo(found);
        if (fd_ < 0) throw Failure("cannot connect to " + address.host + ": " + lastError);
    }
    ~Connection() {
        if (fd_ >= 0) ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Bytes written, or throws. Blocks until some are written.
    std::size_t send(const unsigned char* data, std::size_t length) {
        for (;;) {
            // MSG_NOSIGNAL turns a connection closed by the peer into an EPIPE error; without it
            // SIGPIPE would by default end the process. Fewer bytes than asked may be taken, so
            // callers must loop.
            const ssize_t sent = ::send(fd_, data, length, MSG_NOSIGNAL);
            if (sent >= 0) return static_cast<std::size_t>(sent);
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) throw Failure(std::string("send: ") + std::strerror(errno));
            await(POLLOUT);
        }
    }
    // Bytes read (0 at the end of the stream), or throws. Blocks until some arrive.
    std::size_t recv(unsigned char* data, std::size_t length) {
        for (;;) {
            // The read is tried first and waits only if nothing is there yet. After a wait it is
            // tried again, since readiness alone does not say how many bytes can be had.
            const ssize_t got = ::recv(fd_, data, length, 0);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) throw Failure(std::string("recv: ") + std::strerror(errno));
            await(POLLIN);
        }
    }

private:
    // Waits in short slices so a cancel is seen within 50 ms.
    bool poll(int fd, short events) {
        // The deadline is set anew on every call, so it limits a silence and not the whole
        // transfer: a slow reply may take longer as long as bytes keep coming.
        const auto deadline = Clock::now() + std::chrono::duration<double>(Http::stallTimeoutS);
        for (;;) {
            if (cancelled_) throw Failure("cancelled");
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{fd, events, 0};
            // With 120 ms left the slices are about 50, 50 and 20 ms, and the flag is looked at
            // before each.
            const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 50)));
            // Also true when the socket has failed or was closed; the send, recv or SO_ERROR query
            // that follows then finds out which.
            if (ready > 0) return true;
            // An interrupted wait goes round again with the same deadline.
            if (ready < 0 && errno != EINTR) throw Failure(std::string("poll: ") + std::strerror(errno));
        }
    }
    void await(short events) {
        if (!poll(fd_, events)) {
            std::ostringstream text;
            text << "no progress for " << Http::stallTimeoutS << " s";
            throw Failure(text.str());
        }
    }
    bool awaitConnect(int fd, std::string& error) {
        if (!poll(fd, POLLOUT)) {
            error = "no answer";
            return false;
        }
        // A writable socket only says that the connection attempt is over. SO_ERROR tells whether
        // it succeeded, with 0 for success.
        int status = 0;
        socklen_t size = sizeof status;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &status, &size);
        if (status != 0) error = std::strerror(status);
        return status == 0;
    }

    // A reference, so the flag must outlive the connection.
    const std::atomic<bool>& cancelled_;
    int fd_ = -1;
};

// mbedtls_strerror shortens a long text to fit the buffer and ends it with a zero.
std::string tlsError(int code) {
    char text[160];
    mbedtls_strerror(code, text, sizeof text);
    return text;
}

// mbedTLS's contexts, freed however the set-up ends.
struct TlsContexts {
    mbedtls_ssl_context ssl{};
    mbedtls_ssl_config config{};
    mbedtls_x509_crt ca{};
    mbedtls_ctr_drbg_context random{};
    mbedtls_entropy_context entropy{};
    // Every context is initialised before any set-up step can fail, so the destructor may free
    // them all however far startTls got.
    TlsContexts() {
        mbedtls_ssl_init(&ssl);
        mbedtls_ssl_config_init(&config);
        mbedtls_x509_crt_init(&ca);
        mbedtls_ctr_drbg_init(&random);
        mbedtls_entropy_init(&entropy);
    }
    ~TlsContexts() {
        mbedtls_ssl_free(&ssl);
        mbedtls_ssl_config_free(&config);
        mbedtls_x509_crt_free(&ca);
        mbedtls_ctr_drbg_free(&random);
        mbedtls_entropy_free(&entropy);
    }
    TlsContexts(const TlsContexts&) = delete;
    TlsContexts& operator=(const TlsContexts&) = delete;
};

// The byte stream of a request: the socket itself, or TLS over it.
class Stream {
public:
    // If startTls throws, the destructor of Stream does not run, but those of its finished members
    // do: they free the contexts and close the socket.
    Stream(const Address& address, const std::atomic<bool>& cancelled) : socket_(address, cancelled), tls_(address.tls) {
        if (tls_) startTls(address.host);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    void write(const std::string& text) {
        const auto* data = reinterpret_cast<const unsigned char*>(text.data());
        for (std::size_t done = 0; done < text.size();) {
            if (!tls_) {
                done += socket_.send(data + done, text.size() - done);
                continue;
            }
            // May take only part of the data, as send does, so the loop goes on from done.
            const int sent = mbedtls_ssl_write(&ssl_, data + done, text.size() - done);
            if (sent < 0) rethrowOr("TLS write", sent);
            else done += static_cast<std::size_t>(sent);
        }
    }
    // 0 at the end of the reply.
    std::size_t read(unsigned char* data, std::size_t length) {
        if (!tls_) return socket_.recv(data, length);
        const int got = mbedtls_ssl_read(&ssl_, data, length);
        // The peer's orderly goodbye in TLS is reported as an error code; here it counts as the
        // end of the reply, like 0 from recv.
        if (got == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY) return 0;
        if (got < 0) rethrowOr("TLS read", got);
        return static_cast<std::size_t>(got);
    }

private:
    // mbedTLS passes back the pointer given to mbedtls_ssl_set_bio, which is the Stream itself.
    static int sendCallback(void* self, const unsigned char* data, std::size_t length) {
        return static_cast<Stream*>(self)->guarded([&] { return static_cast<int>(static_cast<Stream*>(self)->socket_.send(data, length)); });
    }
    static int recvCallback(void* self, unsigned char* data, std::size_t length) {
        return static_cast<Stream*>(self)->guarded([&] { return static_cast<int>(static_cast<Stream*>(self)->socket_.recv(data, length)); });
    }
    // Socket failures cannot cross mbedTLS: they are kept and raised again once it returns.
    template <class F>
    int guarded(F&& io) {
        // mbedTLS is C code and an exception must not unwind through it. The message waits in
        // pending_ while a negative code makes the library give up; the same code does for
        // sending, because rethrowOr and startTls look at pending_ first.
        try {
            return io();
        } catch (const Failure& failure) {
            pending_ = failure.what();
            return MBEDTLS_ERR_NET_RECV_FAILED;
        }
    }
    [[noreturn]] void rethrowOr(const std::string& what, int code) {
        // The kept message names the real cause, such as "cancelled", where the library's code
        // would only speak of a failed receive.
        if (pending_) throw Failure(*pending_);
        throw Failure(what + ": " + tlsError(code));
    }

    void startTls(const std::string& host) {
        // Mixed into the generator's seed beside the entropy, which supplies the randomness; the
        // text need not be secret.
        static const char personal[] = "quavertide http";
        if (int code = mbedtls_ctr_drbg_seed(&random_, mbedtls_entropy_func, &entropy_,
                                             reinterpret_cast<const unsigned char*>(personal), sizeof personal);
            code != 0)
            throw Failure("TLS random generator: " + tlsError(code));
        // A positive result counts certificates that could not be parsed and is accepted as long
        // as one was loaded. The version stays 0 when there was none.
        if (mbedtls_x509_crt_parse_file(&ca_, Http::caBundlePath.c_str()) < 0 || ca_.version == 0)
            throw Failure("cannot read the CA bundle " + Http::caBundlePath);
        if (int code = mbedtls_ssl_config_defaults(&config_, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                                   MBEDTLS_SSL_PRESET_DEFAULT);
            code != 0)
            throw Failure("TLS set-up: " + tlsError(code));
        // The handshake fails unless the server's certificate chain leads to the CA bundle loaded
        // above.
        mbedtls_ssl_conf_authmode(&config_, MBEDTLS_SSL_VERIFY_REQUIRED);
        mbedtls_ssl_conf_ca_chain(&config_, &ca_, nullptr);
        mbedtls_ssl_conf_rng(&config_, mbedtls_ctr_drbg_random, &random_);
        // These constants stand for TLS 1.2, the lowest version accepted.
        mbedtls_ssl_conf_min_version(&config_, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);
        if (int code = mbedtls_ssl_setup(&ssl_, &config_); code != 0) throw Failure("TLS set-up: " + tlsError(code));
        mbedtls_ssl_set_hostname(&ssl_, host.c_str());
        // Stores this in the TLS context, so a Stream must stay at its address; copying is deleted
        // and that rules out moving too. The callbacks wait by themselves, hence no separate read
        // with a timeout.
        mbedtls_ssl_set_bio(&ssl_, this, sendCallback, recvCallback, nullptr);
        for (int code; (code = mbedtls_ssl_handshake(&ssl_)) != 0;) {
            if (code == MBEDTLS_ERR_SSL_WANT_READ || code == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
            if (pending_) throw Failure(*pending_);
            // Tells a rejected certificate from other handshake failures. All bits set means that
            // no verification result exists, so that value is not explained as a certificate
            // problem.
            const uint32_t flags = mbedtls_ssl_get_verify_result(&ssl_);
            if (flags != 0 && flags != static_cast<uint32_t>(-1)) {
                char reason[256];
                mbedtls_x509_crt_verify_info(reason, sizeof reason, "", flags);
                throw Failure("the server's certificate is not trusted: " + std::string(reason));
            }
            throw Failure("TLS handshake: " + tlsError(code));
        }
    }

    // Declared before the TLS contexts and therefore destroyed after them: the socket is still
    // open while they are freed.
    Connection socket_;
    bool tls_;
    std::optional<std::string> pending_;
    TlsContexts tlsState_;
    // These references are short names for the parts of tlsState_, which must be declared before
    // them.
    mbedtls_ssl_context& ssl_ = tlsState_.ssl;
    mbedtls_ssl_config& config_ = tlsState_.config;
    mbedtls_x509_crt& ca_ = tlsState_.ca;
    mbedtls_ctr_drbg_context& random_ = tlsState_.random;
    mbedtls_entropy_context& entropy_ = tlsState_.entropy;
};

// Limits a header whose end has not come yet, and in fetch also serves as headroom for chunk
// framing.
constexpr std::size_t maxHeaderBytes = 64 * 1024;

std::string lower(std::string text) {
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The value of a header (names compared without case), or nullopt.
std::optional<std::string> headerValue(const std::string& headers, const std::string& name) {
    const std::string lowered = lower(headers);
    // The leading line end ties the match to the start of a line, so `Length:` is not found inside
    // `Content-Length:`. The status line comes first and is never taken for a header.
    const std::string key = "\r\n" + lower(name) + ":";
    const std::size_t at = lowered.find(key);
    if (at == std::string::npos) return std::nullopt;
    // Lowering keeps the length, so a position in lowered is valid in headers, where the value
    // keeps its case. With no further line end the value runs to the end of the text; of repeated
    // headers the first counts.
    const std::size_t start = at + key.size(), end = headers.find("\r\n", start);
    std::string value = headers.substr(start, end - start);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(value.begin());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    return value;
}

// Joins the chunks, each a hexadecimal size line followed by that many bytes and a line end. For
// `4`, `Wiki`, `0` the first size line ends at 1, the data starts at 3 and the next size line at 1
// + 2 + 4 + 2 = 9, where size 0 ends the body. Trailing headers are ignored.
std::string dechunk(const std::string& raw) {
    std::string body;
    std::size_t at = 0;
    for (;;) {
        const std::size_t lineEnd = raw.find("\r\n", at);
        if (lineEnd == std::string::npos) throw Failure("the reply ends inside a chunk");
        std::size_t size = 0;
        try {
            // stoul stops at the first character that is no hexadecimal digit, so a chunk
            // extension after `;` is skipped.
            size = std::stoul(raw.substr(at, lineEnd - at), nullptr, 16);
        } catch (const std::exception&) {
            throw Failure("a malformed chunk size");
        }
        if (size == 0) return body;
        // The size alone is tested first, so that neither the sum here nor the one on the next
        // line can overflow.
        if (size > Http::maxReplyBytes || body.size() + size > Http::maxReplyBytes) throw Failure("the reply is larger than 1 MiB");
        if (lineEnd + 2 + size > raw.size()) throw Failure("the reply ends inside a chunk");
        body.append(raw, lineEnd + 2, size);
        at = lineEnd + 2 + size + 2;
    }
}

// Runs one exchange on a fresh connection and throws Failure for whatever goes wrong on the way.
// `Connection: close` asks the server to end the stream after the reply, which marks the end of a
// body sent without a length. A POST carries no body and says so with length 0.
Http::Reply fetch(const std::string& url, bool post, const std::atomic<bool>& cancelled) {
    const Address address = parseAddress(url);
    Stream stream(address, cancelled);
    stream.write(std::string(post ? "POST " : "GET ") + address.path + " HTTP/1.1\r\nHost: " + address.host +
                 "\r\nUser-Agent: Quavertide\r\nAccept: */*\r\nConnection: close\r\n" +
                 (post ? "Content-Length: 0\r\n" : "") + "\r\n");

    std::string raw;
    std::size_t headerEnd = std::string::npos;
    std::optional<std::size_t> contentLength;
    unsigned char buffer[16384];
    for (;;) {
        // A known length ends the reading without waiting for the server to close.
        if (headerEnd != std::string::npos && contentLength && raw.size() - headerEnd >= *contentLength) break;
        const std::size_t got = stream.read(buffer, sizeof buffer);
        if (got == 0) break;
        raw.append(reinterpret_cast<const char*>(buffer), got);
        if (headerEnd == std::string::npos) {
            // Searches everything received so far, since the blank line may be split between two
            // reads.
            const std::size_t end = raw.find("\r\n\r\n");
            if (end == std::string::npos) {
                if (raw.size() > maxHeaderBytes) throw Failure("the reply's header is larger than 64 KiB");
                continue;
            }
            // Steps over the four bytes of the blank line to the first byte of the body. That byte
            // and more may have come in the same read.
            headerEnd = end + 4;
            if (const auto length = headerValue(raw.substr(0, end), "Content-Length")) {
                try {
                    contentLength = std::stoull(*length);
                } catch (const std::exception&) {
                    throw Failure("a malformed Content-Length");
                }
                if (*contentLength > Http::maxReplyBytes) throw Failure("the reply is larger than 1 MiB");
            }
        }
        // Raw bytes may exceed the body limit by 64 KiB because chunk sizes and line ends are
        // counted here too; the body itself is measured at the end.
        if (raw.size() - headerEnd > Http::maxReplyBytes + maxHeaderBytes) throw Failure("the reply is larger than 1 MiB");
    }
    if (headerEnd == std::string::npos) throw Failure("the connection closed before a complete reply");

    // Keeps the line end of the last header and drops the empty line after it.
    const std::string headers = raw.substr(0, headerEnd - 2);
    Http::Reply reply;
    if (headers.rfind("HTTP/1.", 0) != 0 || headers.size() < 12) throw Failure("the reply is not HTTP");
    try {
        // In `HTTP/1.1 200` the status takes positions 9 to 11, hence the minimum of 12 characters
        // above.
        reply.status = std::stoi(headers.substr(9, 3));
    } catch (const std::exception&) {
        throw Failure("the reply has no status");
    }
    std::string body = raw.substr(headerEnd);
    const auto encoding = headerValue(headers, "Transfer-Encoding");
    // Chunked framing wins over Content-Length, which would count the framing bytes as well.
    if (encoding && lower(*encoding).find("chunked") != std::string::npos) body = dechunk(body);
    else if (contentLength) {
        if (body.size() < *contentLength) throw Failure("the connection closed before the whole reply");
        // Cuts off bytes that came after the announced length.
        body.resize(*contentLength);
    }
    // Still needed for a body that only the end of the connection delimits, as the loop lets it
    // grow beyond the limit.
    if (body.size() > Http::maxReplyBytes) throw Failure("the reply is larger than 1 MiB");
    reply.body = std::move(body);
    return reply;
}

}  // namespace

Http::Http(std::string url_) : url(std::move(url_)), cancelled_(std::make_shared<std::atomic<bool>>(false)) {}

void Http::setBackend(Backend next) {
    std::lock_guard lock(backendMutex);
    backend = std::move(next);
}

// May be called from another thread while request runs; a socket wait then ends within one slice.
// Nothing here clears the flag, so a later request on this object answers "cancelled" at once.
void Http::cancel() { *cancelled_ = true; }

// Runs on the calling thread until the reply is there and calls at most one of onData and onError
// before returning.
void Http::request(bool post) {
    Backend scripted;
    {
        // The backend is copied so that the lock is not held while it runs; a scripted backend may
        // then call setBackend itself.
        std::lock_guard lock(backendMutex);
        scripted = backend;
    }
    Reply reply;
    if (*cancelled_) {
        reply.error = "cancelled";
    } else if (scripted) {
        reply = scripted(url, post, *cancelled_);
        // A cancel during the scripted call overrides whatever reply it gave.
        if (*cancelled_) reply = Reply{0, "", "cancelled"};
    } else {
        try {
            reply = fetch(url, post, *cancelled_);
        } catch (const Failure& failure) {
            reply = Reply{0, "", failure.what()};
        }
    }
    // fetch has checked this already; the test is for replies from a scripted backend.
    if (reply.error.empty() && reply.body.size() > maxReplyBytes) reply = Reply{0, "", "the reply is larger than 1 MiB"};
    // An error text decides before the status does. Without one, 200 to 299 goes to onData, and a
    // 304 or 404 reaches onError as "HTTP status 304" or "HTTP status 404", its body dropped.
    if (!reply.error.empty()) {
        if (onError) onError(reply.error);
    } else if (reply.status >= 200 && reply.status < 300) {
        if (onData) onData(reply.body);
    } else if (onError) {
        onError("HTTP status " + std::to_string(reply.status));
    }
}
