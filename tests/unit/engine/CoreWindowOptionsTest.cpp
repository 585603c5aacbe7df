// Command-line window options: fields by name, numbers parsed, booleans true only for "true".
#include <gtest/gtest.h>

#include "app/WindowAttributes.h"

TEST(CoreWindowOptions, WindowAndContextFieldsAndParameters) {
    WindowAttributes a;
    // A title may contain "=", so the text is split at the first one only. The fraction of 900.4
    // is dropped. An option without the window prefix becomes a parameter, while the unknown
    // window field and the word without "=" are ignored and do not end up among the parameters.
    a.applyCommandLine({"--window-width=1600", "--window-height=900.4", "--window-vsync=true", "--window-title=Hi=there",
                        "--window-antialiasing=4", "song=tutorial", "--window-unknown=3", "plain", "--window-x=abc"});
    EXPECT_EQ(a.width, 1600);
    EXPECT_EQ(a.height, 900);
    EXPECT_EQ(a.context.vsync, true);
    EXPECT_EQ(a.context.antialiasing, 4);
    EXPECT_EQ(a.title, "Hi=there");
    EXPECT_FALSE(a.x.has_value());  // not a number: left as it was
    EXPECT_EQ(a.parameters, (std::map<std::string, std::string>{{"song", "tutorial"}}));
}

TEST(CoreWindowOptions, BooleanIsTrueOnlyForTheTextTrue) {
    for (const auto& [text, expected] : std::vector<std::pair<std::string, bool>>{
             {"true", true}, {"yes", false}, {"TRUE", false}, {"1", false}, {"", false}}) {
        WindowAttributes a;
        // Starting from the opposite value proves that the option was applied: "yes" has to turn
        // true into false, not just leave it unset.
        a.fullscreen = !expected;
        a.applyCommandLine({"--window-fullscreen=" + text});
        EXPECT_EQ(a.fullscreen, expected) << text;
    }
}
