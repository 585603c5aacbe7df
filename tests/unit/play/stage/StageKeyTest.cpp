// The stage a chart asks for: its "stage" field as written, else the week's stage, where two weeks
// pick by song.
#include <gtest/gtest.h>

#include "play/PlayState.h"
#include "play/stage/StageLayout.h"

namespace {

struct SongStatics {
    ~SongStatics() {
        PlayState::SONG = Value();
        PlayState::storyWeek = 0;
    }
};

}  // namespace

TEST(StageKey, TheChartsFieldElseTheWeekTable) {
    SongStatics restore;
    struct Case {
        Value stage;  // null: no field
        int week;
        const char* song;
        const char* key;
    } cases[] = {
        {"halloween", 0, "Anything", "halloween"},
        {"Stage", 3, "Anything", "Stage"},  // as written: no layout has this name
        {"metro", 7, "Asteroids", "metro"},
        {42, 1, "Anything", "42"},
        {Value(), 0, "Tutorial", "stage"},
        {Value(), 1, "Bopeebo", "stage"},
        {Value(), 2, "Spookeez", "halloween"},
        {Value(), 3, "Philly Nice", "philly"},
        {Value(), 4, "Milf", "limo"},
        {Value(), 5, "Winter Horrorland", "mallEvil"},
        {Value(), 5, "Eggnog", "mall"},
        {Value(), 6, "Thorns", "schoolEvil"},
        {Value(), 6, "Roses", "school"},
        {Value(), 7, "Weightless", "space"},
        {Value(), 8, "Singularity", "oblivion"},
        {Value(), 8, "Gravity", "darkSpace"},
        {Value(), 9, "Anything", "stage"},
        {Value(), -1, "Anything", "stage"},
    };
    for (const auto& c : cases) {
        PlayState::SONG = {{"song", c.song}};
        if (!c.stage.is_null()) PlayState::SONG["stage"] = c.stage;
        PlayState::storyWeek = c.week;
        EXPECT_EQ(StageLayout::stageKey(), c.key) << c.song << " in week " << c.week;
    }
}
