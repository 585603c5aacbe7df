// Every icon holds the animations of all keys, so the owner can switch faces by playing another key.
#include "characters/HealthIcon.h"

#include <utility>
#include <vector>

#include "settings/VeskEngineData.h"
#include "shell/Paths.h"

namespace {

// Grid cells per key, in the order the animations are added: normal face, then losing face.
const std::vector<std::pair<std::string, std::vector<int>>>& iconCells() {
    // The table is built on the first call and shared by later icons. Cell numbers may repeat:
    // "zarn" loses on cell 25, which is the normal face of "mad-zarn", so redrawing a cell can
    // change more than one key.
    static const std::vector<std::pair<std::string, std::vector<int>>> cells = {
        {"bf", {0, 1}},           {"bf-car", {0, 1}},        {"bf-christmas", {0, 1}},     {"bf-night", {0, 1}},
        {"bf-pixel", {21, 21}},   {"spooky", {2, 3}},        {"joss", {4, 5}},             {"mom", {6, 7}},
        {"mom-car", {6, 7}},      {"gorvic", {8, 9}},        {"face", {10, 11}},           {"dad", {12, 13}},
        {"senpai", {22, 22}},     {"senpai-angry", {22, 22}}, {"spirit", {23, 23}},        {"bf-old", {14, 15}},
        {"gf", {16}},             {"gf-christmas", {16}},    {"gf-night", {16}},           {"gf-pixel", {16}},
        {"parents-christmas", {17, 18}}, {"monster", {19, 20}}, {"monster-christmas", {19, 20}}, {"zarn", {24, 25}},
        {"mad-zarn", {25, 26}},   {"hurt-zarn", {26, 26}},   {"darkcrazed-zarn", {27, 27}}, {"crazed-zarn", {27, 27}},
        {"ac-zarn", {28, 29}},    {"accretions", {30, 31}},  {"kelvane", {32, 33}},        {"kelvane-night", {32, 33}},
    };
    return cells;
}

bool isPixelArt(const std::string& key) {
    return key == "bf-pixel" || key == "gf-pixel" || key == "senpai" || key == "senpai-angry" || key == "spirit";
}

}  // namespace

HealthIcon::HealthIcon(const std::string& character, bool isPlayer) : FlxSprite(0, 0) {
    // Set before the branch below so that the StepMania image gets it as well.
    if (VeskEngineData::get<bool>("antialiasing")) antialiasing = true;
    // This image has no grid, so the early return leaves it without animations and with the scroll
    // factor it was built with.
    if (character == "sm") {
        loadGraphic(Paths::image("stepmania-icon"));
        return;
    }
    loadGraphic(Paths::image("iconGrid"), true, CELL, CELL);
    // A rate of 0 keeps a face from advancing by itself: the owner picks the cell. The last
    // argument mirrors the drawing for the player's side.
    for (const auto& [key, cells] : iconCells()) animation.add(key, cells, 0, false, isPlayer);
    animation.play(character);
    // Has to follow the general setting above, which it overrides for pixel drawings.
    if (isPixelArt(character)) antialiasing = false;
    scrollFactor.set(0, 0);
}

void HealthIcon::update(double elapsed) {
    FlxSprite::update(elapsed);
    // With the tracked sprite at (100, 90) and 200 wide, the icon goes to (310, 60).
    if (sprTracker) setPosition(sprTracker->x + sprTracker->width + 10, sprTracker->y - 30);
}
