// The presence socket client: connecting with the peer check, the handshake, framed JSON both ways,
// READY / ERROR / close / ping handling and SET_ACTIVITY.
#include "presence/DiscordRpc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "core/Trace.h"
#include "json/Json.h"

namespace {

// Keeps one non-blocking socket to the chat client and shows the latest presence on it. Each
// process call connects if needed, reads whole frames into events, runs the handlers unlocked,
// then sends the presence once READY has come. The helpers in this namespace take no lock
// themselves: their callers hold the mutex, which is not recursive, so a helper must not call a
// public method that locks it.
enum Opcode : std::uint32_t { Handshake = 0, Frame = 1, Close = 2, Ping = 3, Pong = 4 };

struct Connection {
    DiscordRpcOptions options;
    bool started = false;
    // -1 means not connected; process then tries to connect on each call.
    int socket = -1;
    bool ready = false;
    bool toldNoPeer = false;           // "no presence socket" was traced once
    std::set<std::string> toldForeign; // sockets of other users, traced once each
    std::vector<std::uint8_t> input;   // bytes received, not yet a whole frame
    std::optional<DiscordRichPresence> latest;  // the presence to show
    bool latestSent = false;
    long nonce = 0;
    // Replaces the SO_PEERCRED lookup when set. It runs with the mutex held, so it must not call
    // back into a locking method, and start leaves it in place.
    std::function<std::optional<unsigned>(int)> peerUid;
};

std::mutex mutex;  // guards the connection and the pending presence
Connection connection;

std::optional<unsigned> socketPeerUid(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // A failed lookup gives nullopt, which connect treats like a foreign owner.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return std::nullopt;
    return unsigned(credentials.uid);
}

// Resets everything tied to one socket. Leftover input must go too, or the next connection would
// begin in the middle of an old frame. The latest presence is kept for the reconnect.
void closeSocket() {
    if (connection.socket >= 0) ::close(connection.socket);
    connection.socket = -1;
    connection.ready = false;
    connection.input.clear();
}

// Writes all of bytes, waiting at most ioTimeoutMs in all for the peer to take them.
bool writeAll(const std::string& bytes) {
    size_t done = 0;
    // The real clock: this runs on the presence thread, whatever the game's clock does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DiscordRpc::ioTimeoutMs);
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // would by default end the process.
        const ssize_t n = ::send(connection.socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        pollfd wait{connection.socket, POLLOUT, 0};
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        // Each wait lasts at most 100 ms, but the deadline covers the whole write, so a peer
        // taking a few bytes at a time cannot extend it.
        if (left <= 0 || ::poll(&wait, 1, std::min(left, 100)) < 0) return false;
    }
    return true;
}

bool sendFrame(std::uint32_t opcode, const std::string& json) {
    // The limit counts the JSON without the 8 header bytes. A refusal here leaves the connection
    // open, because nothing has been written yet.
    if (json.size() > DiscordRpc::maxFrameBytes) {
        trace("presence: a frame of " + std::to_string(json.size()) + " bytes is over the limit; not sent");
        return false;
    }
    std::string bytes(8, '\0');
    const std::uint32_t header[2] = {opcode, std::uint32_t(json.size())};  // little-endian on our targets
    std::memcpy(bytes.data(), header, 8);
    bytes += json;
    if (writeAll(bytes)) return true;
    trace("presence: the socket stopped taking data; disconnected");
    // Part of the frame may already be out, and the peer would read whatever followed as the rest
    // of it, so the stream cannot be continued.
    closeSocket();
    return false;
}

int connectTo(const std::string& path) {
    sockaddr_un address{};
    // The path must leave one byte for the terminating zero that the copy below includes.
    if (path.size() >= sizeof address.sun_path) return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void connect() {
    // Paths are tried in order and the first one that accepts and passes the owner check is used.
    for (const std::string& path : DiscordRpc::socketPaths()) {
        const int fd = connectTo(path);
        if (fd < 0) continue;
        const auto uid = connection.peerUid ? connection.peerUid(fd) : socketPeerUid(fd);
        // Checked before the handshake, so another user's process never receives the client id.
        if (!uid || *uid != unsigned(getuid())) {
            if (connection.toldForeign.insert(path).second) trace("presence: " + path + " belongs to another user; skipped");
            ::close(fd);
            continue;
        }
        connection.socket = fd;
        // Allows the "no chat client" trace again after this connection is lost.
        connection.toldNoPeer = false;
        const Value hello = {{"v", 1}, {"client_id", connection.options.clientID}};
        // The connection is not ready yet; that waits for the READY frame. If the send fails,
        // sendFrame has closed the socket and the next process starts over.
        sendFrame(Handshake, Json::stringify(hello));
        return;
    }
    if (!connection.toldNoPeer) trace("presence: no chat client is running; retrying quietly");
    connection.toldNoPeer = true;
}

// A missing member or one of another type gives an empty text, so unexpected JSON from the peer
// does not throw here. codeOf does the same with 0.
std::string textOf(const Value& object, const char* member) {
    const auto it = object.find(member);
    return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}
int codeOf(const Value& object) {
    const auto it = object.find("code");
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// What a handler needs from one frame, gathered under the lock and run after it.
struct Event {
    enum Kind { Ready, Error, Disconnected } kind;
    int code = 0;
    std::string message;
};

void handleFrame(std::uint32_t opcode, const std::string& body, std::vector<Event>& events) {
    // Answered before parsing, because the body is echoed unchanged and need not be JSON.
    if (opcode == Ping) {
        sendFrame(Pong, body);
        return;
    }
    Value message;
    try {
        message = Json::parse(body);
    } catch (const std::exception&) {
        trace("presence: a frame that is not JSON; disconnected");
        closeSocket();
        return;
    }
    if (!message.is_object()) return;
    // An empty object stands in for missing data, so an ERROR without it still reports code 0 and
    // an empty message.
    const Value data = message.contains("data") && message["data"].is_object() ? message["data"] : Value::object();
    if (opcode == Close) {
        // A close frame carries code and message at the top level, whereas an ERROR event has them
        // inside data.
        events.push_back({Event::Disconnected, codeOf(message), textOf(message, "message")});
        closeSocket();
        return;
    }
    if (opcode != Frame) return;
    const std::string event = textOf(message, "evt");
    if (textOf(message, "cmd") == "DISPATCH" && event == "READY") {
        connection.ready = true;
        connection.latestSent = false;  // after a reconnect the latest presence goes again
        events.push_back({Event::Ready, 0, ""});
    } else if (event == "ERROR") {
        events.push_back({Event::Error, codeOf(data), textOf(data, "message")});
    } else {
        trace("presence: the peer sent " + (event.empty() ? textOf(message, "cmd") : event));  // logged, not acted on
    }
}

// Reads what is waiting without blocking and handles every whole frame, then a closed connection.
void readFrames(std::vector<Event>& events) {
    if (connection.socket < 0) return;
    std::uint8_t chunk[4096];
    bool peerGone = false;
    for (;;) {
        const ssize_t n = ::recv(connection.socket, chunk, sizeof chunk, 0);
        if (n > 0) {
            connection.input.insert(connection.input.end(), chunk, chunk + n);
            // Bounds the buffer: reading pauses once it exceeds 131080 bytes, and the rest stays
            // in the socket for a later process call.
            if (connection.input.size() > 8 + 2 * size_t(DiscordRpc::maxFrameBytes)) break;  // handle before more
            continue;
        }
        // 0 bytes means the peer closed its end; EAGAIN only means nothing more is waiting.
        peerGone = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        break;
    }
    // The socket is tested each round because handleFrame may close it, which also empties the
    // input.
    while (connection.socket >= 0 && connection.input.size() >= 8) {
        std::uint32_t header[2];
        std::memcpy(header, connection.input.data(), 8);
        // Judged from the header alone, before waiting for a body of that length.
        if (header[1] > DiscordRpc::maxFrameBytes) {
            trace("presence: a frame of " + std::to_string(header[1]) + " bytes is over the limit; disconnected");
            closeSocket();
            events.push_back({Event::Disconnected, 0, "frame too large"});
            return;
        }
        // A length of 100 needs 108 buffered bytes; with fewer, the part stays buffered until the
        // next process call.
        if (connection.input.size() < 8 + size_t(header[1])) break;
        const std::string body(connection.input.begin() + 8, connection.input.begin() + 8 + header[1]);
        connection.input.erase(connection.input.begin(), connection.input.begin() + 8 + header[1]);
        handleFrame(header[0], body, events);
    }
    // Done after the buffered frames, so a close frame sent just before hanging up reports its own
    // code. It has then closed the socket, and no second Disconnected event follows.
    if (peerGone && connection.socket >= 0) {
        closeSocket();
        events.push_back({Event::Disconnected, 0, "the connection closed"});
    }
}

void sendLatest() {
    // Each presence goes out once per connection; presence() or a new READY clears latestSent.
    if (connection.socket < 0 || !connection.ready || !connection.latest || connection.latestSent) return;
    // The nonce keeps counting across reconnects and restarts, so no two commands of one run share
    // it.
    const std::string json = DiscordRpc::activityJson(*connection.latest, long(getpid()), std::to_string(++connection.nonce));
    sendFrame(Frame, json);
    connection.latestSent = true;  // a lost connection sends it again after the next READY
}

}  // namespace

std::vector<std::string> DiscordRpc::socketPaths() {
    std::string folder = "/tmp";
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty is passed over like an unset one.
        if (value && *value) {
            folder = value;
            break;
        }
    }
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) paths.push_back(folder + "/discord-ipc-" + std::to_string(i));
    return paths;
}

std::string DiscordRpc::activityJson(const DiscordRichPresence& p, long pid, const std::string& nonce) {
    Value activity = Value::object();
    if (!p.details.empty()) activity["details"] = p.details;
    if (p.state && !p.state->empty()) activity["state"] = *p.state;
    Value assets = Value::object();
    if (p.largeImageKey && !p.largeImageKey->empty()) assets["large_image"] = *p.largeImageKey;
    if (p.largeImageText && !p.largeImageText->empty()) assets["large_text"] = *p.largeImageText;
    if (p.smallImageKey && !p.smallImageKey->empty()) assets["small_image"] = *p.smallImageKey;
    // Groups without entries are left out whole, while activity itself is sent even when empty.
    if (!assets.empty()) activity["assets"] = assets;
    Value timestamps = Value::object();
    // A time at or before 1970 means none (a negative one would only make the peer refuse the activity).
    if (p.startTimestamp > 0) timestamps["start"] = p.startTimestamp;
    if (p.endTimestamp > 0) timestamps["end"] = p.endTimestamp;
    if (!timestamps.empty()) activity["timestamps"] = timestamps;
    const Value command = {{"cmd", "SET_ACTIVITY"}, {"args", {{"pid", pid}, {"activity", activity}}}, {"nonce", nonce}};
    return Json::stringify(command);
}

void DiscordRpc::start(DiscordRpcOptions options) {
    std::lock_guard lock(mutex);
    // Starting again drops the old connection and the pending presence, so a presence has to be
    // set after start. The next process call connects.
    closeSocket();
    connection.options = std::move(options);
    connection.started = !connection.options.clientID.empty();
    connection.toldNoPeer = false;
    connection.toldForeign.clear();
    connection.latest.reset();
    connection.latestSent = false;
}

void DiscordRpc::process() {
    std::vector<Event> events;
    DiscordRpcOptions handlers;
    {
        std::lock_guard lock(mutex);
        if (!connection.started) return;
        if (connection.socket < 0) connect();
        readFrames(events);
        // Copied under the lock, so a handler that calls start does not replace the functions
        // while they run.
        handlers = connection.options;
    }
    // Handlers run without the lock: onReady sets a presence itself.
    for (const Event& e : events) {
        if (e.kind == Event::Ready && handlers.onReady) handlers.onReady();
        if (e.kind == Event::Error && handlers.onError) handlers.onError(e.code, e.message);
        if (e.kind == Event::Disconnected && handlers.onDisconnected) handlers.onDisconnected(e.code, e.message);
    }
    // Locked again after the handlers, so a presence set in onReady goes out in this same call.
    // The state may have changed in between, which is why sendLatest checks it afresh.
    std::lock_guard lock(mutex);
    sendLatest();
}

void DiscordRpc::presence(const DiscordRichPresence& presence) {
    std::lock_guard lock(mutex);
    if (!connection.started) return;
    connection.latest = presence;
    // Set even for an equal presence, which is therefore sent again.
    connection.latestSent = false;
}

void DiscordRpc::shutdown() {
    std::lock_guard lock(mutex);
    // Closes without queuing an event, so onDisconnected does not run for our own shutdown.
    closeSocket();
    connection.started = false;
}

bool DiscordRpc::connected() {
    std::lock_guard lock(mutex);
    return connection.ready;
}

void DiscordRpc::setPeerUid(std::function<std::optional<unsigned>(int socket)> peerUid) {
    std::lock_guard lock(mutex);
    connection.peerUid = std::move(peerUid);
}
