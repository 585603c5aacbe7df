// Stage layouts by stage key.
#include "StageLayout.h"

#include <cmath>
#include <map>

#include "Paths.h"
#include "PlayState.h"
#include "Record.h"
#include "VeskEngineData.h"
#include "display/FlxSprite.h"

namespace {

// Turns the current song into scenery: a key comes from the chart or the story week, a table maps
// it to a builder, and the builder sets the stage name and camera zoom and adds its images to the
// play state. Images are drawn in the order they are added, so a builder lists them from back to
// front.
std::shared_ptr<FlxSprite> scenery(PlayState& play, const std::string& image, double x, double y, double scroll,
                                   double widthFactor = 1) {
    auto sprite = std::make_shared<FlxSprite>(x, y);
    sprite->loadGraphic(Paths::image(image));
    if (widthFactor != 1) {
        // setGraphicSize takes pixels, so the factor is applied to the loaded width and cut to a
        // whole number; updateHitbox then makes the sprite's width and height follow the new
        // scale.
        sprite->setGraphicSize(std::trunc(sprite->width * widthFactor));
        sprite->updateHitbox();
    }
    sprite->scrollFactor.set(scroll, scroll);
    sprite->antialiasing = VeskEngineData::get<bool>("antialiasing");
    sprite->active = false;
    play.add(sprite);
    return sprite;
}

}  // namespace

std::string StageLayout::stageKey() {
    const Value& stage = Record::get(PlayState::SONG, "stage");
    if (!stage.is_null()) return Dyn::toString(stage);
    const std::string song = PlayState::songKey();
    // Without a chart stage, week 5 gives "mallEvil" for winter-horrorland and "mall" for its
    // other songs, while a week outside 2 to 8 gives "stage".
    switch (PlayState::storyWeek) {
        case 2: return "halloween";
        case 3: return "philly";
        case 4: return "limo";
        case 5: return song == "winter-horrorland" ? "mallEvil" : "mall";
        case 6: return song == "thorns" ? "schoolEvil" : "school";
        case 7: return "space";
        case 8: return song == "singularity" ? "oblivion" : "darkSpace";
        default: return "stage";
    }
}

void StageLayout::build(PlayState& play) {
    using Builder = void (*)(PlayState&);
    // One builder per layout; a key without its own layout gets the plain stage.
    static const std::map<std::string, Builder> layouts{{"stage", &StageLayout::buildStage}};
    const auto layout = layouts.find(stageKey());
    (layout != layouts.end() ? layout->second : &StageLayout::buildStage)(play);
}

void StageLayout::buildStage(PlayState& play) {
    PlayState::curStage = "stage";
    play.defaultCamZoom = 0.9;
    scenery(play, "stageback", -600, -200, 0.9);
    scenery(play, "stagefront", -650, 600, 0.9, 1.1);
    scenery(play, "stagecurtains", -500, -300, 1.3, 0.9);
}

void StageLayout::placeCharacters(PlayState&) {
    // The plain stage leaves the characters where set-up put them.
}
