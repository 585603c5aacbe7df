// Rich presence over the local presence socket: a small client for the desktop chat client's IPC
// (frames of a little-endian opcode and length plus JSON). It connects only to a socket owned by our
// own uid, caps frames at 64 KiB, registers no URL scheme and ignores join and spectate. One mutex
// guards the connection and the pending presence; presence() only queues, process() does the I/O.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct DiscordRichPresence {
    std::string details;
    std::optional<std::string> state;          // absent: left out
    std::optional<std::string> largeImageKey;
    std::optional<std::string> largeImageText;
    std::optional<std::string> smallImageKey;
    std::int64_t startTimestamp = 0;  // s since 1970; 0 or less: left out
    std::int64_t endTimestamp = 0;    // s since 1970; 0 or less: left out

    bool operator==(const DiscordRichPresence&) const = default;
};

struct DiscordRpcOptions {
    std::string clientID;  // empty: presence is off and every call does nothing
    std::function<void()> onReady;
    std::function<void(int code, const std::string& message)> onError;
    std::function<void(int code, const std::string& message)> onDisconnected;
};

class DiscordRpc {
public:
    static constexpr std::uint32_t maxFrameBytes = 64 * 1024;
    static constexpr int ioTimeoutMs = 1000;  // the most one write may wait for the peer

    static void start(DiscordRpcOptions options);
    // Connects when not connected, reads what the peer sent, runs the handlers on the calling thread
    // and sends the pending presence once the peer is ready. Never blocks longer than ioTimeoutMs.
    static void process();
    // Replaces the pending presence (sent by the next process; again after each reconnect).
    static void presence(const DiscordRichPresence& presence);
    // Closes the connection; later calls do nothing until the next start.
    static void shutdown();

    static bool connected();  // the peer answered READY
    // The SET_ACTIVITY text the presence becomes (for the record of what is sent).
    static std::string activityJson(const DiscordRichPresence& presence, long pid, const std::string& nonce);
    // Where the client looks: $XDG_RUNTIME_DIR, else TMPDIR, TMP, TEMP, else /tmp, + "/discord-ipc-0" .. "-9".
    static std::vector<std::string> socketPaths();

    // Test seam: the uid of the process at the other end of a connected socket (SO_PEERCRED by default).
    static void setPeerUid(std::function<std::optional<unsigned>(int socket)> peerUid);
};
