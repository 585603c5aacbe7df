// Every roster character drawn in one scene, each in a pose, captured from the game picture; then the
// icons, menu characters and crowds. The pictures are written for a look (path in the test output).
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "assets/Assets.h"
#include "characters/BackgroundDancer.h"
#include "characters/BackgroundGirls.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "characters/MenuCharacter.h"
#include "core/FlxG.h"
#include "core/FlxState.h"
#include "render/FlxCamera.h"
#include "save/FlxSave.h"
#include "shell/Paths.h"
#include "support/TestHarness.h"
#include "support/TestPaths.h"
#include "text/FlxText.h"

namespace {

// Draws characters, icons and crowds in small scenes and judges them by the pixels of the captured
// picture. A pixel counts as drawn when it differs from the one background colour, so every scene
// sets that colour on the camera. The roster scene and its test share the cell grid: the scene
// places figure i in cell i, and the test measures the same cell scaled by the zoom. The pose test
// instead builds a new scene for each character and compares where the feet land from pose to
// pose.
const std::vector<std::string> rosterKeys = {
    "bf", "bf-car", "bf-christmas", "bf-night", "bf-pixel", "bf-pixel-dead", "gf", "gf-car", "gf-christmas", "gf-night",
    "gf-pixel", "dad", "spooky", "joss", "mom", "mom-car", "parents-christmas", "monster", "monster-christmas", "senpai",
    "senpai-angry", "spirit", "zarn", "ac-zarn", "mad-zarn", "crazed-zarn", "darkcrazed-zarn", "hurt-zarn", "accretions",
    "kelvane", "kelvane-night"};
const std::vector<std::string> poses = {"idle", "singLEFT", "singDOWN", "singUP", "singRIGHT"};

constexpr double zoom = 0.45;
// Eight columns end at world x 2810 and four rows at y 1570, which the zoom turns into about 1264
// by 706 px, inside the 1280 by 720 picture. The 31 characters leave one cell free; a fifth row
// would fall outside.
constexpr int columns = 8;
constexpr double cellW = 350, cellH = 390;  // world px
constexpr uint32_t background = 0xFF202830u;

struct Cell {
    double x, y;  // world px, top-left
};
// Fills the grid row by row: index 9 is column 1, row 1, at (360, 400).
Cell cellOf(size_t i) { return {10 + double(i % columns) * cellW, 10 + double(i / columns) * cellH}; }

void loadLibraries() {
    for (const char* library : {"default", "shared", "week4", "week6"}) Assets::loadManifest(library);
    Paths::setCurrentLevel("week1");
}

// Shows world (0, 0) at the picture's top-left at the scene's zoom.
void frameCamera() {
    FlxG::camera->bgColor = int(background);
    FlxG::camera->setZoom(zoom);
    // The camera zooms about the picture's centre, (640, 360), which alone would push the world's
    // origin inward. Scrolling by 640 / 0.45 - 640, about 782, and 440 down brings it back to the
    // corner.
    FlxG::camera->scroll.set(640 * (1 / zoom - 1), 360 * (1 / zoom - 1));
}

// Places each character in its own cell with its key as a label below. The pose is started before
// the figure is measured, because the frame shown decides where the drawing's corners are; the
// figure is then shifted by the gap between those corners and the cell.
struct RosterScene : FlxState {
    std::vector<std::shared_ptr<Character>> characters;
    void create() override {
        loadLibraries();
        frameCamera();
        for (size_t i = 0; i < rosterKeys.size(); ++i) {
            const Cell cell = cellOf(i);
            auto c = std::make_shared<Character>(cell.x, cell.y, rosterKeys[i]);
            // Poses rotate through the roster, so index 7 gets the third one, singDOWN.
            c->playAnim(poses[i % poses.size()]);
            // A frame may hold empty room beside its figure (where a stage wants it): the drawing goes in the cell.
            if (const auto quad = c->worldQuad())
                c->setPosition(c->x + cell.x - std::min({quad->corners[0].x, quad->corners[1].x, quad->corners[2].x}),
                               c->y + cell.y - std::min({quad->corners[0].y, quad->corners[1].y, quad->corners[2].y}));
            characters.push_back(c);
            add(c);
            auto label = std::make_shared<FlxText>(cell.x, cell.y + cellH - 38, 0, rosterKeys[i], 36);
            add(label);
        }
    }
};

// Lays out icons, menu characters, dancers and girls in bands from top to bottom. The camera keeps
// its default zoom and scroll, so the positions here are also the picture coordinates that the
// test measures; moving a band means changing its rectangle there.
struct ExtrasScene : FlxState {
    void create() override {
        loadLibraries();
        FlxG::camera->bgColor = int(background);
        const std::vector<std::string> iconKeys = {"bf", "spooky", "joss", "mom", "gorvic", "face", "dad", "bf-old", "gf",
                                                   "parents-christmas", "monster", "bf-pixel", "senpai", "spirit", "zarn",
                                                   "mad-zarn", "hurt-zarn", "crazed-zarn", "ac-zarn", "accretions", "kelvane"};
        for (size_t i = 0; i < iconKeys.size(); ++i) {
            auto icon = std::make_shared<HealthIcon>(iconKeys[i], i % 2 == 1);
            icon->setGraphicSize(75);
            // Run after scaling, so that the position set next is the top-left of the scaled icon.
            icon->updateHitbox();
            icon->setPosition(10 + double(i % 14) * 90, 10 + double(i / 14) * 90);
            add(icon);
        }
        auto sm = std::make_shared<HealthIcon>("sm");
        sm->setGraphicSize(75);
        sm->updateHitbox();
        // The 21 icons above fill one row of 14 and seven places of the second, so this one takes
        // the eighth place, at x 640.
        sm->setPosition(10 + 7 * 90, 100);
        add(sm);
        const std::vector<std::string> menuKeys = {"dad", "bf", "gf", "spooky", "joss", "mom", "parents-christmas",
                                                   "senpai", "zarn", "ac-zarn"};
        for (size_t i = 0; i < menuKeys.size(); ++i) {
            auto slot = std::make_shared<MenuCharacter>(int(10 + i * 125), 200, 0.8, false);
            slot->setCharacter(menuKeys[i]);
            // Done after setCharacter, so that an offset set there cannot move the figure out of
            // its slot.
            slot->offset.set(0, 0);
            add(slot);
        }
        for (int i = 0; i < 4; ++i) {
            auto dancer = std::make_shared<BackgroundDancer>(10 + i * 110, 420);
            // Every other dancer is moved on by one dance call, so both states are drawn.
            if (i % 2) dancer->dance();
            add(dancer);
        }
        for (int i = 0; i < 2; ++i) {
            auto girls = std::make_shared<BackgroundGirls>(500 + i * 380, 430);
            if (i) girls->getScared();
            girls->setGraphicSize(360);
            girls->updateHitbox();
            add(girls);
        }
    }
};

// One character at a fixed place, for comparing its poses.
struct PoseScene : FlxState {
    // The key and the player flag must be set before create runs, as create picks the class and
    // loads the character from them. The character pointer is null until then.
    std::string key;
    bool isPlayer = false;
    std::shared_ptr<Character> character;
    void create() override {
        loadLibraries();
        FlxG::camera->bgColor = int(background);
        character = isPlayer ? std::make_shared<Boyfriend>(500, 150, key) : std::make_shared<Character>(500, 150, key);
        add(character);
    }
};

struct Feet {
    int bottom = -1;         // lowest drawn row
    double centre = 0;       // middle of the drawn columns of the six rows above it
};

// Searches upward from the last row for the first one with a drawn pixel, then takes the middle
// between the leftmost and rightmost drawn pixels of six rows, that one included: for bottom 600,
// rows 595 to 600. An empty picture leaves bottom at -1 and the centre meaningless, so callers
// check bottom first.
Feet feetIn(const HeadlessDriver::Picture& p) {
    Feet feet;
    for (int y = p.height - 1; y >= 0 && feet.bottom < 0; --y)
        for (int x = 0; x < p.width; ++x)
            if (p.argb(x, y) != background) {
                feet.bottom = y;
                break;
            }
    int left = p.width, right = -1;
    for (int y = std::max(0, feet.bottom - 5); y <= feet.bottom; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.argb(x, y) != background) left = std::min(left, x), right = std::max(right, x);
    feet.centre = (left + right) / 2.0;
    return feet;
}

struct CellStats {
    int drawn = 0;
    double r = 0, g = 0, b = 0;  // mean colour of the drawn pixels
};

// Counts and averages the drawn pixels of a rectangle whose right and bottom edges are excluded.
// The rectangle is clipped to the picture, so it may reach outside. With nothing drawn the means
// stay 0, as the division is skipped.
CellStats statsIn(const HeadlessDriver::Picture& p, int x0, int y0, int x1, int y1) {
    CellStats s;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
            const uint32_t c = p.argb(x, y);
            if (c == background) continue;
            ++s.drawn;
            s.r += (c >> 16) & 255;
            s.g += (c >> 8) & 255;
            s.b += c & 255;
        }
    if (s.drawn) s.r /= s.drawn, s.g /= s.drawn, s.b /= s.drawn;
    return s;
}

std::string capturePath(const std::string& name) { return TestPaths::picture("character-scene", name); }

// Clears the global save on entry and again on exit, together with the current level. Tests
// declare it before the harness, so it is destroyed after it and the harness still has its state
// while shutting down.
struct ClearSave {
    ClearSave() { FlxG::save.data = Value::object(); }
    ~ClearSave() {
        FlxG::save.data = Value::object();
        Paths::currentLevel.reset();
    }
};

}  // namespace

TEST(CharacterScene, EveryCharacterIsDrawnAndLooksItsOwn) {
    ClearSave save;
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<RosterScene>(); };
    TestHarness h(options);
    h.steps(3, 1.0 / 30);
    ASSERT_TRUE(h.capture(capturePath("roster.png")));

    const auto picture = h.picture();
    std::map<std::string, CellStats> stats;
    for (size_t i = 0; i < rosterKeys.size(); ++i) {
        const Cell cell = cellOf(i);  // the figure's part of the cell, above its label, in picture px
        const int x0 = int(cell.x * zoom), y0 = int(cell.y * zoom);
        // The height stops 40 world px short of the cell's end, just above the label, which starts
        // 38 px from it. Otherwise the label's text would count as part of the figure. For the
        // first cell this measures x 4 to 157 and y 4 to 161.
        stats[rosterKeys[i]] = statsIn(picture, x0, y0, x0 + int(cellW * zoom) - 4, y0 + int((cellH - 40) * zoom));
        EXPECT_GT(stats[rosterKeys[i]].drawn, 800) << rosterKeys[i] << " is drawn";
    }
    // Characters of different looks differ in colour (same-look variants, like "bf" and "bf-car", may not).
    const std::vector<std::string> distinct = {"bf", "gf", "dad", "spooky", "joss", "mom", "monster", "senpai", "spirit",
                                               "zarn", "ac-zarn", "accretions", "kelvane", "hurt-zarn"};
    for (size_t a = 0; a < distinct.size(); ++a)
        for (size_t b = a + 1; b < distinct.size(); ++b) {
            // The names must also be in the roster: a missing one would be added to the map with
            // zero counts and compared as black. References into a std::map stay valid when it
            // grows.
            const CellStats &s = stats[distinct[a]], &t = stats[distinct[b]];
            const double distance = std::abs(s.r - t.r) + std::abs(s.g - t.g) + std::abs(s.b - t.b);
            // The distance adds up the differences of the three channel means. Means of (100, 80,
            // 60) and (104, 85, 62) are 4 + 5 + 2 = 11 apart, which is too close.
            EXPECT_GT(distance, 12) << distinct[a] << " and " << distinct[b] << " look alike";
        }
}

TEST(CharacterScene, IconsMenuCharactersAndCrowdsAreDrawn) {
    ClearSave save;
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<ExtrasScene>(); };
    TestHarness h(options);
    h.steps(2, 1.0 / 30);
    ASSERT_TRUE(h.capture(capturePath("extras.png")));
    const auto picture = h.picture();
    // The first icon is 75 px square at (10, 10), so 2000 of its 5625 pixels must be drawn.
    EXPECT_GT(statsIn(picture, 10, 10, 85, 85).drawn, 2000) << "first icon";
    EXPECT_GT(statsIn(picture, 10, 200, 1260, 400).drawn, 20000) << "menu characters";
    EXPECT_GT(statsIn(picture, 10, 420, 450, 600).drawn, 5000) << "dancers";
    EXPECT_GT(statsIn(picture, 500, 430, 1240, 620).drawn, 5000) << "school girls";
}

TEST(CharacterScene, OffsetsKeepTheFeetInPlaceAcrossPoses) {
    ClearSave save;
    const std::vector<std::pair<std::string, bool>> keys = {{"dad", false}, {"zarn", false}, {"bf", true}, {"bf-pixel", true},
                                                            {"senpai", false}, {"mom", false}};
    for (const auto& [key, player] : keys) {
        SCOPED_TRACE(key);
        TestHarness::Options options;
        // Plain copies for the lambda to capture by value; structured bindings cannot be captured
        // before C++20.
        const std::string k = key;
        const bool isPlayer = player;
        options.initialState = [k, isPlayer] {
            auto scene = std::make_shared<PoseScene>();
            scene->key = k;
            scene->isPlayer = isPlayer;
            return scene;
        };
        TestHarness h(options);
        auto c = h.stateAs<PoseScene>()->character;
        std::optional<Feet> idle;
        // Idle comes first because its feet are the reference for the other poses.
        for (const std::string pose : {"idle", "singLEFT", "singRIGHT", "singUP", "singDOWN"}) {
            c->playAnim(pose, true);
            auto animation = c->animation.curAnim();
            // the idle's bob starts level; the sing punches have eased back by their last frame
            animation->setCurFrame(pose == "idle" ? 0 : animation->numFrames() - 1);
            // A frame of no elapsed time draws the chosen animation frame without moving it on.
            h.step(0);
            const Feet feet = feetIn(h.picture());
            ASSERT_GE(feet.bottom, 0) << pose;
            if (!idle) idle = feet;
            // The scene is not zoomed, so the tolerance is 3 px of the picture, measured from idle
            // and not from the pose before; small shifts cannot add up.
            EXPECT_NEAR(feet.bottom, idle->bottom, 3) << pose;
            EXPECT_NEAR(feet.centre, idle->centre, 3) << pose;
        }
    }
}
