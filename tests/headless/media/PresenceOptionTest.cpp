// The program's client id comes from "--presence-client-id=" on its command line, like the window
// options; an empty one turns presence off (the harness's default, so no test reaches a real client).
#include <gtest/gtest.h>

#include <cstdlib>

#include "media/Discord.h"
#include "support/FakeChatClient.h"
#include "support/ProgramBoot.h"
#include "support/TestPaths.h"

namespace {

struct PresenceOption : ::testing::Test {
    std::string runtime = TestPaths::freshTempDir("runtime");
    FakeChatClient server{runtime};

    void SetUp() override { setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1); }
    void TearDown() override { DiscordClient::shutdown(); }
};

TEST_F(PresenceOption, TheCommandLineNamesTheClientId) {
    TestHarness h(programOptions({"--presence-client-id=1234"}));
    h.steps(3);
    ASSERT_TRUE(server.accept(5000));
    const auto hello = server.read();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->json["client_id"], "1234");
}

TEST_F(PresenceOption, AnEmptyIdTurnsItOff) {
    TestHarness h(programOptions());
    h.steps(3);
    EXPECT_TRUE(h.traced("Discord presence is off"));
    EXPECT_FALSE(server.accept(200));
}

}  // namespace
