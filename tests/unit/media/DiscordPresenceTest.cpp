// Rich presence against a fake chat client on a Unix socket in a temporary runtime folder: the
// handshake and the menu presence after READY, the activity's timestamps, the peer check, the
// quiet retries, a reconnect that shows the latest presence again, the frames a peer may send, and
// a shutdown that joins while the peer stays silent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "core/Trace.h"
#include "json/Json.h"
#include "media/Discord.h"
#include "presence/DiscordRpc.h"
#include "support/FakeChatClient.h"
#include "support/TestPaths.h"
#include "sys/Date.h"

namespace {

// The client under test keeps its state in static members, so whatever a test changes there would
// reach the next one. SetUp points it at a fresh folder, and TearDown undoes the changes. A
// FakeChatClient is local to its test body, so it is already gone when TearDown runs.
class Presence : public ::testing::Test {
protected:
    void SetUp() override {
        TraceSink::setCapturing(true);
        TraceSink::setEcho(false);
        TraceSink::clear();
        // Copied into a string because setenv may invalidate the pointer that getenv returned. An
        // unset variable is kept as "", so TearDown unsets it in that case.
        previousRuntime_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // With 20 ms between rounds, the tests that wait for a retry stay short.
        DiscordClient::retryIntervalS = 0.02;
    }
    void TearDown() override {
        // Shutdown comes first, so that no client is still running when the peer check, the clock
        // and the interval are put back.
        DiscordClient::shutdown();
        DiscordRpc::setPeerUid(nullptr);
        Date::setNowOverride(std::nullopt);
        DiscordClient::retryIntervalS = 2;
        if (previousRuntime_.empty()) unsetenv("XDG_RUNTIME_DIR");
        else setenv("XDG_RUNTIME_DIR", previousRuntime_.c_str(), 1);
        TraceSink::setCapturing(false);
    }
    // The client driven by hand on this thread: connected, handshake read, READY sent and handled.
    void connectByHand(FakeChatClient& server) {
        // Starts the RPC layer directly with DiscordClient's own callbacks, so READY still leads
        // to a presence being sent. Each step happens inside a process call made by the test.
        DiscordRpc::start({"42", DiscordClient::onReady, DiscordClient::onError, DiscordClient::onDisconnected});
        // The connection is made before the server accepts it. That works on one thread because a
        // listening Unix socket queues the connection until accept takes it.
        DiscordRpc::process();
        ASSERT_TRUE(server.accept());
        ASSERT_TRUE(server.read());
        server.sendReady();
        waitForProcess([] { return DiscordRpc::connected(); });
    }
    // Runs process until the condition holds (the peer's bytes may need a moment to arrive).
    template <class Condition>
    static void waitForProcess(Condition done) {
        // At most 200 rounds with 5 ms of sleep each, so a condition that never holds fails after
        // about a second. It is tested before process is called: if it already holds, no further
        // round runs.
        for (int i = 0; i < 200 && !done(); ++i) {
            DiscordRpc::process();
            if (!done()) ::usleep(5000);
        }
        // A fatal assertion returns only from the function it stands in, so a failure here is
        // recorded while the calling test goes on to its next line.
        ASSERT_TRUE(done());
    }
    static int tracesWith(const std::string& fragment) {
        int n = 0;
        for (const auto& line : TraceSink::lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
    // Initialised when the fixture is constructed, which is before SetUp puts it into the
    // environment.
    std::string runtime = TestPaths::freshTempDir("runtime");

private:
    std::string previousRuntime_;
};

TEST_F(Presence, TheSocketIsLookedForInTheRuntimeFolderThenTheTemporaryOnes) {
    EXPECT_EQ(DiscordRpc::socketPaths().front(), runtime + "/discord-ipc-0");
    EXPECT_EQ(DiscordRpc::socketPaths().back(), runtime + "/discord-ipc-9");
    unsetenv("XDG_RUNTIME_DIR");
    // TMPDIR counts only once XDG_RUNTIME_DIR is gone, hence the unsetenv before it. TearDown puts
    // the runtime folder back.
    setenv("TMPDIR", "/var/tmp/x", 1);
    EXPECT_EQ(DiscordRpc::socketPaths().front(), "/var/tmp/x/discord-ipc-0");
    unsetenv("TMPDIR");
    // TMP and TEMP may be set on the machine running the test and would then be used before /tmp,
    // so the last fallback is checked only when both are absent.
    if (!std::getenv("TMP") && !std::getenv("TEMP")) {
        EXPECT_EQ(DiscordRpc::socketPaths().front(), "/tmp/discord-ipc-0");
    }
}

TEST_F(Presence, TheHandshakeThenTheMenuPresenceAfterReady) {
    FakeChatClient server(runtime);
    // No process call follows in this test: once initialised, the client has to connect, send the
    // handshake and answer READY by itself.
    DiscordClient::initialize("417205938816604127");
    ASSERT_TRUE(server.accept());
    const auto hello = server.read();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->opcode, 0u);
    EXPECT_EQ(hello->json, Json::parse(R"({"v":1,"client_id":"417205938816604127"})"));
    EXPECT_FALSE(server.read(100)) << "nothing is shown before READY";
    server.sendReady();
    const auto activity = server.read();
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->opcode, 1u);
    EXPECT_EQ(activity->json["cmd"], "SET_ACTIVITY");
    EXPECT_EQ(activity->json["args"]["pid"], long(getpid()));
    EXPECT_TRUE(activity->json["nonce"].is_string());
    // The whole object is compared, so an extra key such as an empty state, a small image or
    // timestamps would fail here.
    EXPECT_EQ(activity->json["args"]["activity"],
              Json::parse(R"({"details":"In the Menus","assets":{"large_image":"icon","large_text":"QVT Vs Zarn"}})"));
    EXPECT_TRUE(TraceSink::contains("Discord Client started."));
}

TEST_F(Presence, ChangePresenceSendsItsTimestampsInSeconds) {
    FakeChatClient server(runtime);
    connectByHand(server);
    // This frame has to be taken off the socket first, or the loop's first read would return it
    // instead of the first case's activity.
    ASSERT_TRUE(server.read()) << "the menu presence";
    // The 123 ms are there to show the rounding down: the start is sent as 1700000000. With an end
    // of 90000 ms, 1700000090123 ms goes out as 1700000090.
    const double t = 1700000000123;  // ms
    Date::setNowOverride(t);
    const struct {
        bool hasStart;
        double endMs;
        // Without a start the end is not added to the current time, so 90000 ms becomes just 90. A
        // zero or negative end is left out, and with neither value the timestamps key is missing
        // altogether.
        const char* timestamps;  // JSON, or "" for none
    } cases[] = {
        {false, 0, ""},
        {true, 90000, R"({"start":1700000000,"end":1700000090})"},
        {false, 90000, R"({"end":90})"},
        {true, 0, R"({"start":1700000000})"},
        {false, -5000, ""},
    };
    for (const auto& c : cases) {
        DiscordClient::changePresence("Event Horizon", "Acc: 100%", "zarn", c.hasStart, c.endMs);
        // changePresence alone does not put the frame on the socket here; the process call sends
        // it, so the read has to come after both.
        DiscordRpc::process();
        const auto frame = server.read();
        ASSERT_TRUE(frame);
        const Value& activity = frame->json["args"]["activity"];
        EXPECT_EQ(activity["details"], "Event Horizon");
        EXPECT_EQ(activity["state"], "Acc: 100%");
        EXPECT_EQ(activity["assets"]["small_image"], "zarn");
        EXPECT_EQ(activity["assets"]["large_text"], "QVT Vs Zarn");
        if (*c.timestamps) EXPECT_EQ(activity["timestamps"], Json::parse(c.timestamps)) << c.endMs;
        else EXPECT_FALSE(activity.contains("timestamps")) << c.endMs;
    }
    DiscordClient::changePresence("In the Freeplay Menu", "");
    DiscordRpc::process();
    const auto menu = server.read();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->json["args"]["activity"],
              Json::parse(R"({"details":"In the Freeplay Menu","assets":{"large_image":"icon","large_text":"QVT Vs Zarn"}})"))
        << "an empty state and small image are left out";
}

TEST_F(Presence, ASocketOfAnotherUserIsSkipped) {
    FakeChatClient server(runtime);
    // One more than the test's own user id, so it can't match whoever runs the test. The override
    // stays in place until TearDown passes nullptr.
    DiscordRpc::setPeerUid([](int) { return std::optional<unsigned>(getuid() + 1); });
    DiscordRpc::start({"42", nullptr, nullptr, nullptr});
    // Several rounds with a single trace expected: the skipped socket must not be reported again
    // on each round.
    for (int i = 0; i < 3; ++i) DiscordRpc::process();
    EXPECT_EQ(tracesWith("discord-ipc-0 belongs to another user; skipped"), 1);
    EXPECT_FALSE(DiscordRpc::connected());
    // The peer's user can be asked for only on a connected socket, so the server does see a
    // connection. No handshake may follow on it.
    ASSERT_TRUE(server.accept(200)) << "the connection was made, then dropped unused";
    EXPECT_FALSE(server.read(100));
}

TEST_F(Presence, WithNoChatClientOneTraceAndQuietRetries) {
    DiscordClient::initialize("42");
    ::usleep(200000);  // about ten rounds
    EXPECT_EQ(tracesWith("no chat client is running"), 1);
    // The socket comes into being only now, after the failed rounds, so the accept below can
    // succeed only if the client is still retrying.
    FakeChatClient server(runtime);
    ASSERT_TRUE(server.accept()) << "a later round finds it";
    EXPECT_TRUE(server.read());
}

TEST_F(Presence, AfterThePeerClosesItReconnectsAndShowsTheLatestPresence) {
    FakeChatClient server(runtime);
    connectByHand(server);
    ASSERT_TRUE(server.read());
    DiscordClient::changePresence("Event Horizon (Hard)", "Acc: 98%", "zarn");
    DiscordRpc::process();
    ASSERT_TRUE(server.read());
    // The close frame carries the code and message that the disconnect trace shows, so it is sent
    // before the connection is dropped.
    server.send(2, R"({"code":4000,"message":"bye"})");
    server.dropClient();
    waitForProcess([] { return !DiscordRpc::connected(); });
    EXPECT_TRUE(TraceSink::contains("Disconnected! 4000 : bye"));

    // There is no second start call: the id and callbacks given in connectByHand must still hold
    // for the new connection.
    DiscordRpc::process();
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(server.read());  // the handshake again
    server.sendReady();
    waitForProcess([] { return DiscordRpc::connected(); });
    // The first READY led to the menu presence. After this one the client must send what
    // changePresence was last given, without being asked again.
    const auto again = server.read();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->json["args"]["activity"]["details"], "Event Horizon (Hard)") << "not the menu presence";
}

TEST_F(Presence, WhatThePeerSendsIsAnsweredOrLoggedAndOversizedFramesEndTheConnection) {
    FakeChatClient server(runtime);
    connectByHand(server);
    ASSERT_TRUE(server.read());
    // A frame with opcode 3 is answered with opcode 4 and the same JSON, which is why the payload
    // holds a value that can be recognised.
    server.send(3, R"({"n":7})");
    DiscordRpc::process();
    const auto pong = server.read();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->opcode, 4u);
    EXPECT_EQ(pong->json, Json::parse(R"({"n":7})"));

    server.send(1, R"({"cmd":"DISPATCH","evt":"ERROR","data":{"code":4005,"message":"no"}})");
    server.send(1, R"({"cmd":"DISPATCH","evt":"ACTIVITY_JOIN","data":{"secret":"x"}})");
    waitForProcess([] { return TraceSink::contains("Error! 4005 : no"); });
    // Both frames may be handled in the same round. The wait then ends at once, because the trace
    // is already there.
    waitForProcess([] { return TraceSink::contains("presence: the peer sent ACTIVITY_JOIN"); });
    EXPECT_TRUE(DiscordRpc::connected()) << "only logged";

    // One byte over the limit with an empty text: the client must give up on the size alone.
    server.send(1, "", DiscordRpc::maxFrameBytes + 1);
    waitForProcess([] { return !DiscordRpc::connected(); });
    EXPECT_TRUE(TraceSink::contains("is over the limit; disconnected"));

    DiscordRpc::process();
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(server.read());
    // The brackets balance, so this is well-formed JSON of only 1200 bytes, and it is refused for
    // its 600 levels of nesting. No READY was sent on this connection, so the refusal also works
    // before the handshake is answered.
    server.send(1, std::string(600, '[') + std::string(600, ']'));  // deeper than the reader takes
    waitForProcess([] { return TraceSink::contains("a frame that is not JSON; disconnected"); });
}

TEST_F(Presence, ShutdownJoinsWhileThePeerStaysSilent) {
    FakeChatClient server(runtime);
    // Back to the normal interval, so that the quick retries of the fixture do not help the
    // shutdown finish in time.
    DiscordClient::retryIntervalS = 2;
    DiscordClient::initialize("42");
    ASSERT_TRUE(server.accept());
    DiscordClient::changePresence("Event Horizon", "");  // queued: nothing goes out before READY
    const auto begin = std::chrono::steady_clock::now();
    DiscordClient::shutdown();
    // The bound allows for one full I/O timeout, in case the client is waiting on the silent peer,
    // and 500 ms of slack for the join.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(DiscordRpc::ioTimeoutMs + 500));
    DiscordClient::shutdown();  // a second call is harmless
}

TEST_F(Presence, AnEmptyClientIdTurnsPresenceOff) {
    FakeChatClient server(runtime);
    DiscordClient::initialize("");
    DiscordClient::changePresence("In the Menus", "");
    // Driving a round by hand shows that nothing was started which could still connect, even with
    // a server listening and a presence requested.
    DiscordRpc::process();
    EXPECT_FALSE(server.accept(100));
    EXPECT_TRUE(TraceSink::contains("Discord presence is off"));
}

}  // namespace
