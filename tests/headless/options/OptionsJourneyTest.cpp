// The whole program from its title: the options menu, every category, the entries that drive the
// frame-rate counter, the settings reset, and back to the main menu, with the slot file read from disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "json/Json.h"
#include "menus/Alphabet.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"
#include "options/OptionsMenu.h"
#include "save/FlxSave.h"
#include "save/SaveWriter.h"
#include "shell/Main.h"
#include "support/ProgramBoot.h"
#include "sys/File.h"
#include "text/FPS.h"

namespace {

class OptionsJourney : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(TestPaths::freshTempDir("options-journey"));
        h = std::make_unique<TestHarness>(programOptions());
    }
    void TearDown() override {
        h.reset();
        std::filesystem::current_path(previousFolder_);
    }
    void press(int key) {
        h->keyDown(key);
        h->step();
        h->keyUp(key);
        h->step();
    }
    template <class T>
    std::shared_ptr<T> waitFor(double seconds) {
        for (double t = 0; t < seconds && !h->stateAs<T>(); t += 0.05) h->step(0.05);
        return h->stateAs<T>();
    }
    static Value slotOnDisk() {
        SaveWriter::waitAll();
        return Json::parse(File::getContent(FlxG::save.filePath()));
    }
    std::string selectedRow(const OptionsMenu& menu) const {
        return menu.grpControls->members[std::size_t(menu.curSelected)]->text;
    }

    std::unique_ptr<TestHarness> h;

private:
    std::filesystem::path previousFolder_;
};

TEST_F(OptionsJourney, FromTheTitleThroughEveryCategoryAndBackToTheMainMenu) {
    ASSERT_NE(stepUntilState<TitleState>(*h), nullptr);
    press(FlxKey::ENTER);  // past the intro
    press(FlxKey::ENTER);  // confirm
    ASSERT_NE(waitFor<MainMenuState>(5), nullptr);
    for (int i = 0; i < 60 && !MainMenuState::finishedFunnyMove; ++i) h->step(0.05);  // the items slide in
    press(FlxKey::UP);  // "options"
    press(FlxKey::ENTER);
    const auto menu = waitFor<OptionsMenu>(5);
    ASSERT_NE(menu, nullptr);
    h->steps(75);  // the fade-in (the screen takes no keys under it)
    const auto counter = Main::current()->fpsCounter;
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->visible);

    struct Category {
        const char* first;  // the first row's label
        std::size_t rows;
    };
    const Category categories[] = {{"Key Bindings", 9}, {"Distractions on", 8}, {"FPS Counter off", 10}, {"Load replays", 4}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        for (int down = 0; down < i; ++down) press(FlxKey::DOWN);
        press(FlxKey::ENTER);
        ASSERT_TRUE(menu->isCat);
        EXPECT_EQ(menu->grpControls->length(), static_cast<int>(categories[i].rows));
        EXPECT_EQ(selectedRow(*menu), categories[i].first);

        if (i == 1) {  // the rainbow entry leaves the counter white either way
            for (int down = 0; down < 6; ++down) press(FlxKey::DOWN);
            ASSERT_EQ(selectedRow(*menu), "FPS Rainbow off");
            counter->setTextColor(0xFF0000);
            press(FlxKey::ENTER);
            h->steps(20);
            EXPECT_NE(counter->textColor() & 0xFFFFFF, 0xFFFFFF) << "then the rainbow runs";
            press(FlxKey::ENTER);
            h->steps(20);
            EXPECT_EQ(counter->textColor() & 0xFFFFFF, 0xFFFFFF) << "switched off, it stays white";
        }
        if (i == 2) {  // the counter shows at once
            press(FlxKey::ENTER);
            EXPECT_EQ(selectedRow(*menu), "FPS Counter on");
            EXPECT_TRUE(counter->visible);
            EXPECT_EQ(slotOnDisk()["fps"], true);
        }
        if (i == 3) {  // the settings reset hides it again: the counter follows "fps"
            press(FlxKey::UP);
            press(FlxKey::ENTER);
            press(FlxKey::ENTER);
            EXPECT_FALSE(counter->visible);
            EXPECT_EQ(slotOnDisk()["fps"], false);
        }
        press(FlxKey::ESCAPE);
        ASSERT_FALSE(menu->isCat);
        EXPECT_EQ(menu->curSelected, 0);
    }

    press(FlxKey::ESCAPE);
    ASSERT_NE(waitFor<MainMenuState>(3), nullptr);
    const Value slot = slotOnDisk();
    EXPECT_EQ(slot["fps"], false);
    EXPECT_EQ(slot["fpsRain"], false);
    EXPECT_EQ(slot["fpsCap"], 120);
    EXPECT_EQ(slot["leftBind"], "A");
    EXPECT_EQ(slot["weekUnlocked"], 7);
}

}  // namespace
