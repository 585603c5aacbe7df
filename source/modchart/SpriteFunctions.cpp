// Script sprites, character swaps and field reads.
#include "modchart/SpriteFunctions.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"
#include "lua/LuaArgs.h"
#include "modchart/HostTable.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "play/PlayStateFields.h"
#include "sys/Path.h"
#include "sys/Sys.h"

namespace {

using Args = HostTable::Args;
using LuaArgs::at;

// Whether `path`, with every link resolved, still lies inside `folder` (which ends in a slash).
bool staysInside(const std::string& folder, const std::string& path) {
    std::error_code failed;
    // The folder ends in a slash, so parent_path() only strips that slash: "a/song/" becomes
    // "a/song". This leaves no empty last component that the comparison below would have to match.
    // weakly_canonical accepts a path whose end does not exist, so a missing image isn't refused
    // here but when it is loaded.
    const auto root = std::filesystem::weakly_canonical(std::filesystem::path(folder).parent_path(), failed);
    // A path that can't be resolved counts as lying outside.
    if (failed) return false;
    const auto resolved = std::filesystem::weakly_canonical(path, failed);
    if (failed) return false;
    // Paths are compared component by component, not as text. For the root /g/data/song, the path
    // /g/data/song2/a.png differs at "song", so rootEnd stops before the end and the path is
    // refused, although its text begins with the root's.
    const auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return rootEnd == root.end();
}

// The characters leave the screen, the sprite is added, and then they return in the order gf,
// boyfriend, dad. As later objects are drawn over earlier ones, the sprite ends up behind all
// three. Empty character slots are skipped both times.
void showBehindCharacters(PlayState& play, const std::shared_ptr<FlxSprite>& sprite) {
    for (const std::shared_ptr<FlxBasic>& character :
         {std::shared_ptr<FlxBasic>(PlayState::gf), std::shared_ptr<FlxBasic>(PlayState::boyfriend),
          std::shared_ptr<FlxBasic>(PlayState::dad)})
        if (character) play.removeObject(character);
    play.addObject(sprite);
    for (const std::shared_ptr<FlxBasic>& character :
         {std::shared_ptr<FlxBasic>(PlayState::gf), std::shared_ptr<FlxBasic>(PlayState::boyfriend),
          std::shared_ptr<FlxBasic>(PlayState::dad)})
        if (character) play.addObject(character);
}

// Both character changes ask this before they build anything, so an unknown key leaves the
// character, its slot and the icon as they were.
bool isRosterKey(const std::string& key) {
    const auto keys = Character::rosterKeys();
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return true;
    trace("no character has the key " + key + "; the character stays");
    return false;
}

// Takes the character in `slot` off the screen and puts `replacement` in its place; the icon shows the new key.
template <class C>
void swapCharacter(std::shared_ptr<C>& slot, std::shared_ptr<C> replacement, HealthIcon* icon, const std::string& key) {
    PlayState& play = *PlayState::instance;
    // The old character must go before the slot is overwritten, because the slot is what leads to
    // it here.
    if (slot) play.removeObject(slot);
    slot = std::move(replacement);
    play.addObject(slot);
    // The roster key doubles as the name of the icon's animation. The icon may be null, and then
    // only the character changes.
    if (icon) icon->animation.play(key);
}

}  // namespace

std::optional<std::string> SpriteFunctions::imagePath(const std::string& songKey, const std::string& spritePath) {
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so it is
    // refused on every platform before the path is put together.
    if (!PlayState::isPlainFolderName(songKey) || spritePath.find('\\') != std::string::npos) return std::nullopt;
    const std::string folder = Sys::getCwd() + "assets/data/" + songKey + "/";
    // The extension is added before the checks, so the path that is checked is exactly the one
    // returned. A script names the image without it: "bg.png" would look for bg.png.png.
    auto path = Path::within(folder, spritePath + ".png");
    if (!path || !staysInside(folder, *path)) return std::nullopt;
    return path;
}

Dynamic SpriteFunctions::makeLuaSprite(const std::optional<std::string>& spritePath, const std::string& id,
                                       bool drawBehind) {
    const auto path = imagePath(PlayState::songKey(), spritePath.value_or(""));
    if (!path) {
        trace("a script sprite's image must lie in the song's data folder: " + spritePath.value_or("nil"));
        return {};
    }
    const auto image = BitmapData::fromFile(*path);
    // Refusing an empty image here also keeps the divisions by its width and height below from
    // dividing by zero.
    if (!image || image->width() == 0 || image->height() == 0) return {};
    // The smallest factor wins, and 1.0 keeps small images from being enlarged. In a 1280×720
    // game, a 2560×1080 image gives 0.5 and 0.67, so it is drawn at 0.5 as 1280×540.
    const double factor = std::min({1.0, double(FlxG::width) / image->width(), double(FlxG::height) / image->height()});
    // A very flat or narrow image could truncate to 0 px: 4000×1 at a factor of 0.32 has a height
    // of 0.32, which is raised to 1.
    const int width = std::max(1, int(image->width() * factor));
    const int height = std::max(1, int(image->height() * factor));

    auto sprite = std::make_shared<FlxSprite>(0, 0);
    // The image is drawn into a transparent canvas that already has the scaled size, so the sprite
    // itself needs no scale, and a script that sizes it later starts from what is seen.
    sprite->makeGraphic(width, height, 0x00000000, true);
    const auto pixels = sprite->pixels();
    pixels->fillRect(0, 0, width, height, 0x00000000);
    pixels->draw(*image, BitmapData::Matrix{factor, 0, 0, factor, 0, 0}, true);

    // The map holds only a weak reference, as the lock() in destroySprite shows. The local pointer
    // keeps the sprite alive until the screen has it. An id used before now names the new sprite.
    ModchartState::luaSprites[id] = sprite;
    PlayState& play = *PlayState::instance;
    if (drawBehind) showBehindCharacters(play, sprite);
    else play.addObject(sprite);
    // The id tells the script that the sprite exists; the refusals above return null instead.
    return id;
}

void SpriteFunctions::changeDadCharacter(const std::string& key) {
    // The old character must exist, since the new one takes its position from it.
    if (!PlayState::dad || !isRosterKey(key)) return;
    // The replacement is built before the swap, while the slot still holds the old character, and
    // so appears wherever that one has been moved to.
    auto next = std::make_shared<Character>(PlayState::dad->x, PlayState::dad->y, key, false);
    swapCharacter(PlayState::dad, std::move(next), PlayState::instance->iconP2.get(), key);
}

void SpriteFunctions::changeBoyfriendCharacter(const std::string& key) {
    if (!PlayState::boyfriend || !isRosterKey(key)) return;
    // Works like changeDadCharacter, but the slot needs a Boyfriend, and the icon on the player's
    // side is iconP1.
    auto next = std::make_shared<Boyfriend>(PlayState::boyfriend->x, PlayState::boyfriend->y, key);
    swapCharacter(PlayState::boyfriend, std::move(next), PlayState::instance->iconP1.get(), key);
}

Dynamic SpriteFunctions::getPropertyByName(const std::string& name) {
    const Dynamic field = PlayStateFields::get(*PlayState::instance, name);
    // Only plain values are passed on. A field of another kind reads as null, so a script can't
    // get hold of one of the screen's objects this way.
    switch (field.kind()) {
    case Dynamic::Kind::Bool:
    case Dynamic::Kind::Int:
    case Dynamic::Kind::Float:
    case Dynamic::Kind::String:
        return field;
    default:
        return {};
    }
}

void SpriteFunctions::define(HostTable& table) {
    table.add("makeSprite", 3, [](const Args& a) {
        return makeLuaSprite(LuaArgs::toText(at(a, 0)), LuaArgs::toText(at(a, 1)).value_or(""), LuaArgs::toBool(at(a, 2)));
    });
    table.add("changeDadCharacter", 1, [](const Args& a) {
        changeDadCharacter(LuaArgs::toText(at(a, 0)).value_or(""));
        return Dynamic();
    });
    table.add("changeBoyfriendCharacter", 1, [](const Args& a) {
        changeBoyfriendCharacter(LuaArgs::toText(at(a, 0)).value_or(""));
        return Dynamic();
    });
    table.add("getProperty", 1, [](const Args& a) { return getPropertyByName(LuaArgs::toText(at(a, 0)).value_or("")); });
    table.add("destroySprite", 1, [](const Args& a) {
        const auto id = LuaArgs::toText(at(a, 0));
        // A missing id is treated like an unknown one: both give end(), and the function answers
        // false.
        const auto found = id ? ModchartState::luaSprites.find(*id) : ModchartState::luaSprites.end();
        // The entry may outlive its sprite. lock() then gives null, which also answers false.
        const auto sprite = found == ModchartState::luaSprites.end() ? nullptr : found->second.lock();
        if (!sprite) return Dynamic(false);
        PlayState::instance->removeObject(sprite);
        // The sprite is handed to the running host after it leaves the screen. Otherwise the local
        // pointer could be its last owner, and it would be destroyed as this call returns.
        if (const auto host = ModchartState::runningHost()) host->keep(sprite);
        return Dynamic(true);
    });
}
