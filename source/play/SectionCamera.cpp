// Camera start point and per-section camera follow.
#include "play/SectionCamera.h"

#include <cmath>

#include "addons/FlxTrail.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "display/FlxObject.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "play/stage/SongEvents.h"
#include "play/stage/StageLayout.h"
#include "rhythm/Record.h"
#include "rhythm/Song.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"

// Steers the point the game camera follows. placeCharacters shifts the opponent by the chart's
// player2 key and works out the start point, so it has to run before startPoint is of use. From
// then on update reads the current section and hands over to toOpponent or toPlayer, which move
// the shared camFollow object and tell the script whose turn it is.
SectionCamera::SectionCamera(PlayState& play) : play_(play) {}

void SectionCamera::placeCharacters() {
    auto& dad = *PlayState::dad;
    // Taken before the opponent is moved: for "monster" the sprite drops 100 px while the start
    // point stays where it was. Only the senpai and spirit cases measure again after their move.
    start_ = dad.getGraphicMidpoint();
    const std::string key = Dyn::toString(Record::get(PlayState::SONG, "player2"));
    if (key == "accretions") {
        dad.x -= 10;
        dad.y -= 185;
    } else if (key == "dad") {
        start_.x += 400;
    } else if (key == "gf") {
        // The opponent takes over gf's place, and the original gf is hidden so that the two don't
        // overlap.
        dad.setPosition(PlayState::gf->x, PlayState::gf->y);
        PlayState::gf->visible = false;
        if (PlayState::isStoryMode) {
            start_.x += 600;
            play_.tweenCamIn();
        }
    } else if (key == "monster") {
        dad.y += 100;
    } else if (key == "monster-christmas") {
        dad.y += 130;
    } else if (key == "parents-christmas") {
        dad.x -= 500;
    } else if (key == "joss") {
        start_.x += 600;
        dad.y += 300;
    } else if (key == "senpai" || key == "senpai-angry") {
        dad.x += 150;
        dad.y += 360;
        // Measured after the move, so the start point ends 150 + 300 = 450 px right of the first
        // midpoint and 360 px below it.
        start_.set(dad.getGraphicMidpoint().x + 300, dad.getGraphicMidpoint().y);
    } else if (key == "spirit") {
        if (VeskEngineData::get<bool>("distractions") && !PlayStateChangeables::Optimize)
            play_.add(std::make_shared<FlxTrail>(PlayState::dad, nullptr, 4, 24, 0.3, 0.069));
        dad.x -= 150;
        dad.y += 100;
        start_.set(dad.getGraphicMidpoint().x + 300, dad.getGraphicMidpoint().y);
    } else if (key == "spooky") {
        dad.y += 200;
    }
    // Comes last, so the stage's placing works on characters the key has already shifted.
    StageLayout::placeCharacters(play_);
}

FlxPoint SectionCamera::scriptOffset() const {
    if (!PlayState::luaModchart) return {0, 0};
    // Offsets are cut toward zero: 12.9 becomes 12 and -12.9 becomes -12.
    return {std::trunc(Dyn::toFloat(PlayState::luaModchart->getVar("followXOffset", "float"))),
            std::trunc(Dyn::toFloat(PlayState::luaModchart->getVar("followYOffset", "float")))};
}

void SectionCamera::update() {
    // Truncated toward zero: steps -15..-1 read section 0.
    const Value& section = Song::sectionAt(PlayState::SONG, play_.curStep / 16);
    // Without a section the camera target and the script's "mustHit" keep their last values.
    if (section.is_null()) return;
    play_.songEvents().cheer();
    const bool mustHit = Record::getBool(section, "mustHitSection");
    // Set before the turn calls below, so the script's turn functions already see the new side.
    if (PlayState::luaModchart) PlayState::luaModchart->setVar("mustHit", mustHit);
    // Compared with the unshifted x only. Where a script offset or a character's own case leaves x
    // elsewhere, such as 170 for "zarn", toOpponent and its script call run again on each frame.
    if (!mustHit && play_.camFollow->x != PlayState::dad->getMidpoint().x + 150) toOpponent();
    if (mustHit && play_.camFollow->x != PlayState::boyfriend->getMidpoint().x - 100) toPlayer();
}

void SectionCamera::toOpponent() {
    const FlxPoint shift = scriptOffset();
    FlxPoint mid = PlayState::dad->getMidpoint();
    auto& follow = *play_.camFollow;
    follow.setPosition(mid.x + 150 + shift.x, mid.y - 100 + shift.y);
    if (PlayState::luaModchart) PlayState::luaModchart->executeState("playerTwoTurn", {});
    // Read again because the script call may have moved the opponent.
    mid = PlayState::dad->getMidpoint();
    // This is the character dad holds now, not the chart's player2 used at set-up.
    const std::string& key = PlayState::dad->curCharacter;
    if (key == "ac-zarn") {
        // These cases assign from the midpoint and so drop the script's offset on the axes they
        // set. "mom" sets only y, so its x keeps the offset.
        follow.y = mid.y - 70;
        follow.x = mid.x + 170;
    } else if (key == "accretions") {
        follow.y = mid.y - 10;
        follow.x = mid.x + 180;
    } else if (key == "crazed-zarn" || key == "mad-zarn" || key == "kelvane" || key == "kelvane-night" || key == "zarn") {
        follow.y = mid.y - 40;
        follow.x = mid.x + 170;
    } else if (key == "mom" || key == "mom-car") {
        follow.y = mid.y;
    } else if (key == "senpai" || key == "senpai-angry") {
        follow.y = mid.y - 430;
        follow.x = mid.x - 100;
    }
}

void SectionCamera::toPlayer() {
    const FlxPoint shift = scriptOffset();
    FlxPoint mid = PlayState::boyfriend->getMidpoint();
    auto& follow = *play_.camFollow;
    follow.setPosition(mid.x - 100 + shift.x, mid.y - 100 + shift.y);
    if (PlayState::luaModchart) PlayState::luaModchart->executeState("playerOneTurn", {});
    // Read again after the script call, as in toOpponent. A stage case below replaces only the
    // axes it names: "limo" keeps the y set above, script offset included.
    mid = PlayState::boyfriend->getMidpoint();
    const std::string& stage = PlayState::curStage;
    if (stage == "limo") {
        follow.x = mid.x - 300;
    } else if (stage == "mall") {
        follow.y = mid.y - 200;
    } else if (stage == "school" || stage == "schoolEvil") {
        follow.x = mid.x - 200;
        follow.y = mid.y - 200;
    }
}
