// All keys share one atlas; a key's placement comes from its settings entry, applied to the slot's
// constructed width (the hitbox, never updated again) so that switching keys never compounds the scaling.
#include "characters/MenuCharacter.h"

#include <cmath>

#include "animation/FlxAtlasFrames.h"
#include "settings/VeskEngineData.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"

// Each entry reads x, y, width factor, facing. The facing is compared with that of the slot in
// setCharacter, so true does not by itself mean that the drawing is mirrored.
const std::map<std::string, CharacterSetting> MenuCharacter::settings = {
    {"bf", {0, -20, 1.0, true}},
    {"gf", {50, 80, 1.5, true}},
    {"dad", {-15, 130, 1.0, false}},
    {"spooky", {20, 30, 1.0, false}},
    {"joss", {0, 0, 1.0, true}},
    {"mom", {-30, 140, 0.85, false}},
    {"parents-christmas", {100, 130, 1.8, false}},
    {"senpai", {-40, -45, 1.4, false}},
    {"zarn", {10, 70, 1.9, false}},
    {"ac-zarn", {10, 70, 1.9, false}},
};

MenuCharacter::MenuCharacter(int x_, int y_, double scale_, bool flipped_) : FlxSprite(x_, y_) {
    flipped = flipped_;
    if (VeskEngineData::get<bool>("antialiasing")) antialiasing = true;

    setFrames(Paths::getSparrowAtlas("campaign_menu_UI_characters"));
    std::vector<int> gfLeft = CoolUtil::numberArray(15);
    // Frame 30 goes in front, so the left step opens with it before running through the numbered
    // range.
    gfLeft.insert(gfLeft.begin(), 30);
    animation.addByPrefix("bf", "BF idle dance white", 24, false);
    animation.addByPrefix("bfConfirm", "BF HEY!!", 24, false);
    animation.addByIndices("gf-left", "GF Dancing Beat WHITE", gfLeft, "", 24, false);
    animation.addByIndices("gf-right", "GF Dancing Beat WHITE", CoolUtil::numberArray(30, 15), "", 24, false);
    animation.addByPrefix("dad", "Dad idle dance BLACK LINE", 24, false);
    animation.addByIndices("spooky-left", "spooky dance idle BLACK LINES", {0, 2, 6}, "", 12, false);
    animation.addByIndices("spooky-right", "spooky dance idle BLACK LINES", {8, 10, 12, 14}, "", 12, false);
    animation.addByPrefix("joss", "Joss Idle Dance", 24, false);
    animation.addByPrefix("mom", "Mom Idle BLACK LINES", 24, false);
    animation.addByPrefix("parents-christmas", "Parent Christmas Idle", 24, false);
    animation.addByPrefix("senpai", "SENPAI idle Black Lines", 24, false);
    animation.addByPrefix("zarn", "zarn idle Black Lines", 28, false);
    animation.addByPrefix("ac-zarn", "ACzarn idle Black Lines", 28, false);

    // The scaled width becomes the hitbox width here, and setCharacter later multiplies that width
    // by the key's factor. A 300 px frame with a scale of 0.5 gives a base of 150.
    setGraphicSize(std::trunc(width * scale_));
    updateHitbox();
}

void MenuCharacter::setCharacter(const std::string& key) {
    // Compared before the assignment below, which would make both equal. Setting the same key
    // again then leaves its animation running, while a slot that was hidden in between counts as
    // new.
    const bool sameCharacter = key == character;
    character = key;
    if (key.empty()) {
        visible = false;
        return;
    }
    visible = true;
    // bopHead reads the character field, so the new key must already be stored.
    if (!sameCharacter) bopHead(true);

    const auto found = settings.find(key);
    // A key without an entry is drawn with no offset, at factor 1 and unflipped.
    const CharacterSetting setting = found != settings.end() ? found->second : CharacterSetting();
    offset.set(setting.x, setting.y);
    // On a 200 px slot "zarn" is drawn 380 wide, and going back to "dad" gives 200 again.
    setGraphicSize(std::trunc(width * setting.scale));  // width is still the constructor's
    // Mirrors only when drawing and slot disagree: true against true leaves it as drawn, false
    // against true flips it.
    flipX = setting.flipped != flipped;
}

void MenuCharacter::bopHead(bool lastFrame) {
    std::string started;
    if (character == "gf" || character == "spooky") {
        // The phase turns before it is used, so a fresh slot starts with the left step.
        danceLeft = !danceLeft;
        started = character + (danceLeft ? "-left" : "-right");
    } else {
        if (animation.name() == "bfConfirm") return;  // the cheer is never cut short
        started = character;
    }
    animation.play(started, true);
    // finish jumps to the last frame, which shows the key at rest until the next beat. The check
    // covers keys the atlas has no animation for.
    if (lastFrame && animation.exists(started)) animation.finish();
}
