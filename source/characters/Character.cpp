// The roster is a table: per key its atlas, its animation rows and the steps that finish its look.
// Construction runs the key's entry, then the shared tail (one idle step, then the player-side mirroring).
#include "characters/Character.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "animation/FlxAtlasFrames.h"
#include "core/Trace.h"
#include "play/PlayState.h"
#include "reflect/ClassRegistry.h"
#include "rhythm/Conductor.h"
#include "settings/VeskEngineData.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"
#include "sys/Std.h"
#include "sys/StringTools.h"

namespace {

// Builds singing characters from table data and then drives them by animation name. After
// construction, playAnim is the common gate: it starts an animation and applies the offset stored
// under its name. dance() chooses the resting step, and update() measures how long a sing pose has
// been held before handing back to dance(). They share holdTimer, danced and animOffsets. Many
// decisions compare the character key or the start of an animation name as text, so renaming
// either can change behaviour.
bool startsWith(const std::string& s, const std::string& start) { return StringTools::startsWith(s, start); }

// One animation: by prefix when `indices` is empty, else those frame numbers of the prefix in order.
struct Row {
    // With the defaults, a row of just a name and a prefix is a 24 fps animation that plays once.
    Row(std::string name_, std::string prefix_, std::vector<int> indices_ = {}, double fps_ = 24, bool looped_ = false)
        : name(std::move(name_)), prefix(std::move(prefix_)), indices(std::move(indices_)), fps(fps_), looped(looped_) {}
    std::string name, prefix;
    std::vector<int> indices;
    double fps;
    bool looped;
};
using Rows = std::vector<Row>;

// Character and Packer atlases are read from the "shared" library, Packer ones through the packer
// loader; Mod atlases name their "characters/" folder themselves and pass no library.
enum class AtlasKind { Character, Mod, Packer };
// How a key's look is finished after its rows are defined.
enum class Steps { Plain, Mirror, Pixel1, Pixel2, Pixel3, Pixel4, Pixel5, Hitbox };

// With readsOffsets false no offset file is loaded, so playAnim places the animations at (0, 0)
// until addOffset is called. rows receives the side because one set depends on it. firstAnim is
// used by the Plain and Mirror steps; the other steps name their first animation themselves.
struct RosterEntry {
    AtlasKind kind;
    std::string atlas;
    bool readsOffsets;
    std::function<Rows(bool isPlayer)> rows;
    std::string firstAnim;
    Steps steps;
};

// Both ends are included, while numberArray stops before its first argument: range(15, 29) calls
// numberArray(30, 15) and yields 15 to 29.
std::vector<int> range(int first, int last) { return CoolUtil::numberArray(last + 1, first); }
// Puts one frame in front of a run: withLead(30, range(0, 14)) yields 30, 0, 1 and so on up to 14,
// which is 16 frames. The list is taken by value, so the caller's copy is untouched.
std::vector<int> withLead(int lead, std::vector<int> rest) {
    rest.insert(rest.begin(), lead);
    return rest;
}

Rows playerSet(bool hey, bool death) {
    // The trailing 0 belongs to the frame number and keeps the hit poses apart from the misses: a
    // prefix match on "BF NOTE UP" would also take in the "BF NOTE UP MISS" frames.
    Rows rows = {{"idle", "BF idle dance"},          {"singUP", "BF NOTE UP0"},
                 {"singLEFT", "BF NOTE LEFT0"},      {"singRIGHT", "BF NOTE RIGHT0"},
                 {"singDOWN", "BF NOTE DOWN0"},      {"singUPmiss", "BF NOTE UP MISS"},
                 {"singLEFTmiss", "BF NOTE LEFT MISS"}, {"singRIGHTmiss", "BF NOTE RIGHT MISS"},
                 {"singDOWNmiss", "BF NOTE DOWN MISS"}};
    if (hey) rows.push_back({"hey", "BF HEY"});
    // In the roster only "bf" asks for these rows; "bf-pixel-dead" brings its own death set.
    // "scared" sits in the same group, so a key without death rows has no "scared" either.
    if (death) {
        rows.push_back({"firstDeath", "BF dies"});
        rows.push_back({"deathLoop", "BF Dead Loop"});
        rows.push_back({"deathConfirm", "BF Dead confirm"});
        rows.push_back({"scared", "BF idle shaking", {}, 24, true});
    }
    return rows;
}

Rows girlfriendSet() {
    // The two dance rows split one strip so that dance() can alternate them. "hairBlow" repeats
    // its four frames until something else is played, whereas "hairFall" ends by itself, which
    // lets update() detect the finish and return "gf" to dancing.
    return {{"cheer", "GF Cheer"},
            {"singLEFT", "GF left note"},
            {"singRIGHT", "GF Right Note"},
            {"singUP", "GF Up Note"},
            {"singDOWN", "GF Down Note"},
            {"sad", "gf sad", range(0, 12)},
            {"danceLeft", "GF Dancing Beat", withLead(30, range(0, 14))},
            {"danceRight", "GF Dancing Beat", range(15, 29)},
            {"hairBlow", "GF Dancing Beat Hair blowing", range(0, 3), 24, true},
            {"hairFall", "GF Dancing Beat Hair Landing", range(0, 11)},
            {"scared", "GF FEAR", {}, 24, true}};
}

Rows threeStripSet(const std::string& prefix, std::vector<int> upIndices) {
    // The three animations cut their frames from one prefix, so singing up is just a still from
    // the dance: frame 0 for "gf-car" and frame 2 for "gf-pixel".
    return {{"singUP", prefix, std::move(upIndices)},
            {"danceLeft", prefix, withLead(30, range(0, 14))},
            {"danceRight", prefix, range(15, 29)}};
}

Rows dadSet() {
    return {{"idle", "Dad idle dance", {}, 24, true},          {"singUP", "Dad Sing Note UP", {}, 24, true},
            {"singRIGHT", "Dad Sing Note RIGHT", {}, 24, true}, {"singDOWN", "Dad Sing Note DOWN", {}, 24, true},
            {"singLEFT", "Dad Sing Note LEFT", {}, 24, true}};
}

Rows spookySet() {
    // The dance rows pick separate frames and run at 12 fps, half the default rate. They carry the
    // danceLeft and danceRight names because dance() alternates for this key as it does for the gf
    // keys.
    return {{"singUP", "spooky UP NOTE"},
            {"singDOWN", "spooky DOWN note"},
            {"singLEFT", "note sing left"},
            {"singRIGHT", "spooky sing right"},
            {"danceLeft", "spooky dance idle", {0, 2, 6}, 12},
            {"danceRight", "spooky dance idle", {8, 10, 12, 14}, 12}};
}

Rows momSet() {
    return {{"idle", "Mom Idle"},         {"singUP", "Mom Up Pose"},     {"singDOWN", "MOM DOWN POSE"},
            {"singLEFT", "Mom Left Pose"}, {"singRIGHT", "Mom Pose Left"}};
}

Rows monsterSet() {
    return {{"idle", "monster idle"},          {"singUP", "monster up note"},      {"singDOWN", "monster down"},
            {"singLEFT", "Monster left note"}, {"singRIGHT", "Monster Right note"}};
}

Rows parentsSet() {
    // One sprite holds two singers: the plain sing names use the Dad frames and the "-alt" names
    // the Mom frames, so the caller chooses the singer through the animation name.
    return {{"idle", "Parent Christmas Idle"},
            {"singUP", "Parent Up Note Dad"},
            {"singDOWN", "Parent Down Note Dad"},
            {"singLEFT", "Parent Left Note Dad"},
            {"singRIGHT", "Parent Right Note Dad"},
            {"singUP-alt", "Parent Up Note Mom"},
            {"singDOWN-alt", "Parent Down Note Mom"},
            {"singLEFT-alt", "Parent Left Note Mom"},
            {"singRIGHT-alt", "Parent Right Note Mom"}};
}

// The side-dependent rows are written from the player's point of view; the opponent gets them crossed.
Rows jossSet(bool isPlayer) {
    // On the player's side mirrorForPlayerSide swaps these rows again after they are defined.
    // "singLEFT" starts there as "Joss NOTE LEFT0" and ends with the "Joss Note Right0" frames,
    // the same as for the opponent. The sides then differ in flipX: the Mirror step sets it to
    // true, and the player's toggle turns it back to false.
    const std::string left = isPlayer ? "Joss NOTE LEFT0" : "Joss Note Right0";
    const std::string right = isPlayer ? "Joss Note Right0" : "Joss NOTE LEFT0";
    const std::string rightMiss = isPlayer ? "Joss Note Right Miss" : "Joss NOTE LEFT miss";
    const std::string leftMiss = isPlayer ? "Joss NOTE LEFT miss" : "Joss Note Right Miss";
    return {{"idle", "Joss Idle Dance", {}, 24, true},
            {"singUP", "joss Up note0"},
            {"singDOWN", "Joss Down Note0"},
            {"singLEFT", left},
            {"singRIGHT", right},
            {"singRIGHTmiss", rightMiss},
            {"singLEFTmiss", leftMiss},
            {"singUPmiss", "joss Up note miss", {}, 24, true},
            {"singDOWNmiss", "Joss Down Note MISS", {}, 24, true}};
}

Rows pixelPlayerSet() {
    return {{"idle", "BF IDLE"},           {"singUP", "BF UP NOTE"},         {"singLEFT", "BF LEFT NOTE"},
            {"singRIGHT", "BF RIGHT NOTE"}, {"singDOWN", "BF DOWN NOTE"},     {"singUPmiss", "BF UP MISS"},
            {"singLEFTmiss", "BF LEFT MISS"}, {"singRIGHTmiss", "BF RIGHT MISS"}, {"singDOWNmiss", "BF DOWN MISS"}};
}

Rows pixelDeathSet() {
    return {{"singUP", "BF Dies pixel"},
            {"firstDeath", "BF Dies pixel"},
            {"deathLoop", "Retry Loop"},
            {"deathConfirm", "RETRY CONFIRM"}};
}

Rows senpaiSet(const std::string& idle, const std::string& stem) {
    // The stem is joined to a fixed ending, so case matters: "SENPAI" gives "SENPAI UP NOTE" and
    // "Angry Senpai" gives "Angry Senpai UP NOTE". Both moods read the same atlas.
    return {{"idle", idle},
            {"singUP", stem + " UP NOTE"},
            {"singLEFT", stem + " LEFT NOTE"},
            {"singRIGHT", stem + " RIGHT NOTE"},
            {"singDOWN", stem + " DOWN NOTE"}};
}

Rows spiritSet() {
    return {{"idle", "idle spirit_"}, {"singUP", "up_"}, {"singRIGHT", "right_"}, {"singLEFT", "left_"},
            {"singDOWN", "spirit down_"}};
}

enum class ZarnVariant { Title, Plain, Ac, Hurt };

Rows zarnSet(ZarnVariant variant) {
    // The hurt set is separate because it has no "-alt" poses and adds the flinch and snap
    // reactions; its sing rows run at 12 fps instead of 20.
    if (variant == ZarnVariant::Hurt)
        return {{"idle", "Zarn Idle", {}, 24},
                {"singUP", "Zarn Up Note Chill", {}, 12},
                {"singDOWN", "Zarn Down Note Chill", {}, 12},
                {"singLEFT", "Zarn Left Note Chill", {}, 12},
                {"singRIGHT", "Zarn Right Note Chill", {}, 12},
                {"flinch", "Flinch A", {}, 12},
                {"secondflinch", "Flinch B", {}, 12},
                {"snap", "Snap A", {}, 20},
                {"secondsnap", "Snap B", {}, 12}};
    const bool ac = variant == ZarnVariant::Ac;
    // The Ac variant idles at 16 fps instead of 24 and sings right at 20 instead of 26. The
    // right-hand rate is used for both "singRIGHT" and "singRIGHT-alt", so the two stay in step.
    const double idle = ac ? 16 : 24, right = ac ? 20 : 26;
    Rows rows = {{"idle", "Zarn Idle", {}, idle},
                 {"singUP", "Zarn Up Note Chill", {}, 20},
                 {"singDOWN", "Zarn Down Note Chill", {}, 20},
                 {"singLEFT", "Zarn Left Note Chill", {}, 20},
                 {"singRIGHT", "Zarn Right Note Chill", {}, right},
                 {"singUP-alt", "Zarn Up Note Hype", {}, 20},
                 {"singDOWN-alt", "Zarn Down Note Hype", {}, 20},
                 {"singLEFT-alt", "Zarn Left Note Hype", {}, 20},
                 {"singRIGHT-alt", "Zarn Right Note Hype", {}, right}};
    if (ac) rows.push_back({"windup", "Zarn Windup", {}, 20});
    // These poses exist for the Title variant alone, which the roster gives to "zarn"; the other
    // Zarn keys have no animation under these names.
    if (variant == ZarnVariant::Title) {
        rows.push_back({"wink", "Zarn Wink", {}, 12});
        rows.push_back({"seethe", "Zarn Seethe", {}, 24});
        rows.push_back({"pose", "Zarn Pose", {}, 20});
        rows.push_back({"pose-wink", "Zarn PoseWink", {}, 12});
        rows.push_back({"sickintro", "Zarn Intro", {}, 12});
        rows.push_back({"confused", "Zarn Confused", {}, 12});
    }
    return rows;
}

Rows accretionsSet() {
    return {{"idle", "Accretions Idle", {}, 24},         {"singUP", "Accretions Up Note", {}, 12},
            {"singDOWN", "Accretions Down Note", {}, 12}, {"singLEFT", "Accretions Left Note", {}, 12},
            {"singRIGHT", "Accretions Right Note", {}, 12}, {"cough", "Accretions Cough", {}, 12}};
}

Rows kelvaneSet() {
    Rows rows = {{"idle", "Kelv Idle", {}, 24}};
    const std::pair<const char*, const char*> dirs[] = {{"UP", "Up"}, {"DOWN", "Down"}, {"LEFT", "Left"}, {"RIGHT", "Right"}};
    // Two modes times four directions give eight rows after the idle. UP with Sing becomes
    // "singUP" from "Kelv Up Note Sing", and UP with Play becomes "singUP-alt" from "Kelv Up Note
    // Play".
    for (const auto& [mode, suffix] : {std::pair<std::string, std::string>{"Sing", ""}, {"Play", "-alt"}})
        for (const auto& [dir, word] : dirs)
            rows.push_back({std::string("sing") + dir + suffix, std::string("Kelv ") + word + " Note " + mode, {}, 12});
    return rows;
}

template <class F>
std::function<Rows(bool)> fixed(F make) {
    // Wraps a set that is the same on both sides so that it fits the table's function type; the
    // side argument is dropped.
    return [make](bool) { return make(); };
}

const std::map<std::string, RosterEntry>& roster() {
    using K = AtlasKind;
    using S = Steps;
    // Built on the first call and kept for the rest of the program, so references to its entries
    // stay valid. A new key may need more than a row: one starting with "bf" skips the frame swap
    // in mirrorForPlayerSide and the hold timer in Character::update, and a key that should dance
    // like the gf family must also be listed in isGirlfriendFamily.
    static const std::map<std::string, RosterEntry> table = {
        {"bf", {K::Character, "BOYFRIEND", true, [](bool) { return playerSet(true, true); }, "idle", S::Mirror}},
        {"bf-car", {K::Character, "bfCar", true, [](bool) { return playerSet(false, false); }, "idle", S::Mirror}},
        {"bf-christmas", {K::Character, "bfChristmas", true, [](bool) { return playerSet(true, false); }, "idle", S::Mirror}},
        {"bf-night", {K::Character, "bfNight", true, [](bool) { return playerSet(true, false); }, "idle", S::Mirror}},
        {"bf-pixel", {K::Character, "bfPixel", true, fixed(pixelPlayerSet), "idle", S::Pixel1}},
        {"bf-pixel-dead", {K::Character, "bfPixelsDEAD", true, fixed(pixelDeathSet), "firstDeath", S::Pixel2}},
        {"gf", {K::Character, "GF_assets", true, fixed(girlfriendSet), "danceRight", S::Plain}},
        {"gf-car", {K::Character, "gfCar", true, [](bool) { return threeStripSet("GF Dancing Beat Hair blowing CAR", {0}); },
                    "danceRight", S::Plain}},
        {"gf-christmas", {K::Character, "gfChristmas", true, fixed(girlfriendSet), "danceRight", S::Plain}},
        {"gf-night", {K::Character, "gfNight", true, fixed(girlfriendSet), "danceRight", S::Plain}},
        {"gf-pixel", {K::Character, "gfPixel", true, [](bool) { return threeStripSet("GF IDLE", {2}); }, "danceRight",
                      S::Pixel3}},
        {"dad", {K::Character, "DADDY_DEAREST", true, fixed(dadSet), "idle", S::Plain}},
        {"spooky", {K::Character, "spooky_kids_assets", true, fixed(spookySet), "danceRight", S::Plain}},
        {"joss", {K::Character, "Joss_QVT_assetss", true, jossSet, "idle", S::Mirror}},
        {"mom", {K::Character, "Mom_Assets", true, fixed(momSet), "idle", S::Plain}},
        {"mom-car", {K::Character, "momCar", true, fixed(momSet), "idle", S::Plain}},
        {"parents-christmas", {K::Character, "mom_dad_christmas_assets", true, fixed(parentsSet), "idle", S::Plain}},
        {"monster", {K::Character, "Monster_Assets", true, fixed(monsterSet), "idle", S::Plain}},
        {"monster-christmas", {K::Character, "monsterChristmas", true, fixed(monsterSet), "idle", S::Plain}},
        {"senpai", {K::Character, "senpai", true, [](bool) { return senpaiSet("Senpai Idle", "SENPAI"); }, "idle", S::Pixel4}},
        {"senpai-angry", {K::Character, "senpai", true,
                          [](bool) { return senpaiSet("Angry Senpai Idle", "Angry Senpai"); }, "idle", S::Pixel4}},
        {"spirit", {K::Packer, "spirit", true, fixed(spiritSet), "idle", S::Pixel5}},
        {"zarn", {K::Mod, "zarn_assets", true, [](bool) { return zarnSet(ZarnVariant::Title); }, "idle", S::Plain}},
        {"ac-zarn", {K::Mod, "ac_zarn_assets", true, [](bool) { return zarnSet(ZarnVariant::Ac); }, "idle", S::Plain}},
        {"mad-zarn", {K::Mod, "mad_zarn_assets", true, [](bool) { return zarnSet(ZarnVariant::Plain); }, "idle", S::Plain}},
        {"crazed-zarn", {K::Mod, "crazed_zarn_assets", true, [](bool) { return zarnSet(ZarnVariant::Plain); }, "idle",
                         S::Plain}},
        {"darkcrazed-zarn", {K::Mod, "darkcrazed_zarn_assets", true, [](bool) { return zarnSet(ZarnVariant::Plain); },
                             "idle", S::Plain}},
        {"hurt-zarn", {K::Mod, "hurt_zarn_assets", true, [](bool) { return zarnSet(ZarnVariant::Hurt); }, "idle", S::Hitbox}},
        {"accretions", {K::Mod, "accretion_assets", false, fixed(accretionsSet), "idle", S::Plain}},
        {"kelvane", {K::Mod, "kelvane_assets", false, fixed(kelvaneSet), "idle", S::Plain}},
        {"kelvane-night", {K::Mod, "kelvaneNight", false, fixed(kelvaneSet), "idle", S::Plain}},
    };
    return table;
}

std::string atlasImageOf(const RosterEntry& entry) {
    // Names the picture of the atlas that loadAtlas reads, so a new AtlasKind needs a case in both
    // functions.
    switch (entry.kind) {
        case AtlasKind::Character:
        case AtlasKind::Packer: return Paths::image("characters/" + entry.atlas, std::string("shared"));
        case AtlasKind::Mod: return Paths::image("characters/" + entry.atlas);
    }
    return "";
}

std::shared_ptr<FlxAtlasFrames> loadAtlas(const RosterEntry& entry) {
    switch (entry.kind) {
        case AtlasKind::Character: return Paths::getSparrowAtlas(entry.atlas, std::string("shared"), true);
        case AtlasKind::Mod: return Paths::getSparrowAtlas("characters/" + entry.atlas);
        case AtlasKind::Packer: return Paths::getPackerAtlas(entry.atlas, std::string("shared"), true);
    }
    return nullptr;
}

bool isGirlfriendFamily(const std::string& key) {
    return key == "gf" || key == "gf-car" || key == "gf-christmas" || key == "gf-night" || key == "gf-pixel";
}

int offsetField(const std::vector<std::string>& fields, size_t i) {
    // A missing or unreadable number counts as 0, so the line "singUP 12" gives the offset (12, 0)
    // instead of failing.
    return i < fields.size() ? Std::parseInt(fields[i]).value_or(0) : 0;
}

}  // namespace

Character::Character(double x_, double y_, const std::string& character, bool isPlayer_) : FlxSprite(x_, y_) {
    curCharacter = character;
    isPlayer = isPlayer_;
    antialiasing = VeskEngineData::get<bool>("antialiasing");
    // The order matters: buildRoster reads curCharacter and isPlayer, so both are set above.
    // Mirroring comes last because it swaps frames that buildRoster has defined and toggles the
    // flipX that its steps may have set.
    buildRoster();
    dance();
    if (isPlayer) mirrorForPlayerSide();
}

std::vector<std::string> Character::rosterKeys() {
    std::vector<std::string> keys;
    // The table is a sorted map, so the keys come out in alphabetical order rather than in the
    // order they are written.
    for (const auto& [key, entry] : roster()) keys.push_back(key);
    return keys;
}

std::string Character::atlasImage(const std::string& key) {
    const auto found = roster().find(key);
    if (found == roster().end()) return "";
    // An empty result means either an unknown key or an image left to the start-up cache. With
    // cacheImages on, "bf" gives an empty string while "zarn", a Mod atlas, still gives its path.
    const bool fromStartUpCache = found->second.kind != AtlasKind::Mod && VeskEngineData::get<bool>("cacheImages");
    return fromStartUpCache ? "" : atlasImageOf(found->second);
}

void Character::buildRoster() {
    const auto found = roster().find(curCharacter);
    // An unknown key gets no frames and no animations from here; the constructor carries on with
    // its remaining steps.
    if (found == roster().end()) return;
    const RosterEntry& entry = found->second;

    setFrames(loadAtlas(entry));
    if (curCharacter == "bf" || curCharacter == "bf-night") trace(std::to_string(numFrames()));
    for (const Row& row : entry.rows(isPlayer)) {
        if (row.indices.empty()) animation.addByPrefix(row.name, row.prefix, row.fps, row.looped);
        else animation.addByIndices(row.name, row.prefix, row.indices, "", row.fps, row.looped);
    }

    auto readOffsets = [&] {
        if (entry.readsOffsets) loadOffsetFile(curCharacter);
    };
    // updateHitbox recomputes width, height and offset from the current scale, so changes to the
    // size must follow it. The offset it leaves is temporary: the constructor calls dance() next,
    // and unless debugMode is set, playAnim puts the stored offset, or (0, 0), in its place.
    switch (entry.steps) {
        case Steps::Plain:
        case Steps::Mirror:
            readOffsets();
            playAnim(entry.firstAnim);
            if (entry.steps == Steps::Mirror) flipX = true;
            break;
        case Steps::Pixel1:
            readOffsets();
            scaleBy(6);
            updateHitbox();
            playAnim("idle");
            // This shrinks the collision box without changing the drawn size, which depends on the
            // scale. Placed before updateHitbox it would be overwritten.
            width -= 100;
            height -= 100;
            antialiasing = false;
            flipX = true;
            break;
        case Steps::Pixel2:
            animation.play("firstDeath");
            readOffsets();
            playAnim("firstDeath");
            scaleBy(6);
            updateHitbox();
            antialiasing = false;
            flipX = true;
            break;
        case Steps::Pixel3:
            readOffsets();
            playAnim("danceRight");
            scaleBy(PlayState::daPixelZoom);
            updateHitbox();
            antialiasing = false;
            break;
        case Steps::Pixel4:
            readOffsets();
            playAnim("idle");
            scaleBy(6);
            updateHitbox();
            antialiasing = false;
            break;
        case Steps::Pixel5:
            readOffsets();
            scaleBy(6);
            updateHitbox();
            playAnim("idle");
            antialiasing = false;
            break;
        case Steps::Hitbox:
            readOffsets();
            updateHitbox();
            playAnim("idle");
            break;
    }
}

// A height of 0 keeps the proportions. The factor applies to the present width, so a sprite 35
// wide becomes 210 with factor 6; a second call after updateHitbox would multiply again.
void Character::scaleBy(double factor) { setGraphicSize(std::trunc(width * factor), 0); }

// Mirrored drawings face the other way, so an opponent on the player's side sings its left pose for
// the right lane; the player characters' atlases are drawn for that side already.
void Character::mirrorForPlayerSide() {
    // A toggle rather than a set, because the roster step may already have flipped the sprite:
    // "bf" goes from true back to false, while "dad", which its step leaves alone, is reversed.
    flipX = !flipX;
    if (startsWith(curCharacter, "bf")) return;
    swapFrames("singLEFT", "singRIGHT");
    if (animation.exists("singRIGHTmiss")) swapFrames("singRIGHTmiss", "singLEFTmiss");
}

void Character::swapFrames(const std::string& a, const std::string& b) {
    auto first = animation.getByName(a), second = animation.getByName(b);
    if (!first || !second) return;  // a missing side keeps the other as it is
    // Only the frame lists change places. Name, frame rate and looping stay with each animation,
    // and offsets are stored by name, so "singLEFT" keeps the offset from its own line in the
    // file.
    std::swap(first->frames, second->frames);
}

void Character::addOffset(const std::string& name, double x_, double y_) { animOffsets[name] = {x_, y_}; }

void Character::loadOffsetFile(const std::string& character) {
    const std::string path =
        Paths::getPath("images/characters/" + character + "Offsets.txt", AssetType::TEXT, std::string("shared"));
    for (const std::string& line : CoolUtil::coolTextFile(path)) {
        if (line.empty()) continue;  // an empty file has no animation to name
        // A line holds a name and two numbers with single spaces between them: "singLEFT 5 -6"
        // stores (5, -6) under "singLEFT". A later line for the same name replaces the earlier
        // one, and names not in the file keep what they had.
        const auto fields = StringTools::split(line, " ");
        addOffset(fields[0], offsetField(fields, 1), offsetField(fields, 2));
    }
}

// With nothing playing the name is empty, so the tests for "sing" and "hair" are simply false and
// callers need no null check.
std::string Character::currentAnimName() const { return animation.curAnim() ? animation.curAnim()->name : std::string(); }

bool Character::currentAnimFinished() const { return animation.curAnim() && animation.curAnim()->finished; }

void Character::playAnim(const std::string& animName, bool force, bool reversed, int frame) {
    // While canSing is false, a current sing animation holds its place: with "singUP" showing, a
    // request for "idle" changes neither animation nor offset. From any other animation the
    // request goes through.
    if (canSing || !startsWith(currentAnimName(), "sing")) {
        animation.play(animName, force, reversed, frame);
        const auto found = animOffsets.find(animName);
        // The offset is written even when none is stored, since otherwise the previous animation's
        // shift would remain.
        if (found != animOffsets.end()) offset.set(found->second.first, found->second.second);
        else offset.set(0, 0);
    }
    // Singing also steers the next dance, even if the request was held back above. dance() flips
    // the flag first, so after "singLEFT" it turns true to false and plays "danceLeft"; after
    // "singRIGHT" it plays "danceRight". Up and down just reverse the flag.
    if (curCharacter == "gf") {
        if (animName == "singLEFT") danced = true;
        else if (animName == "singRIGHT") danced = false;
        if (animName == "singUP" || animName == "singDOWN") danced = !danced;
    }
}

void Character::dance(bool forced) {
    if (debugMode) return;
    const bool girlfriend = isGirlfriendFamily(curCharacter);
    if (girlfriend || curCharacter == "spooky") {
        if (girlfriend && startsWith(currentAnimName(), "hair")) return;  // the hair animation runs to its end
        danced = !danced;
        // The forced argument is not passed on here; it affects only the "idle" call below.
        playAnim(danced ? "danceRight" : "danceLeft");
        return;
    }
    playAnim("idle", forced);
}

void Character::update(double elapsed) {
    if (!startsWith(curCharacter, "bf")) {
        if (startsWith(currentAnimName(), "sing")) holdTimer += elapsed;
        const double steps = curCharacter == "dad" ? 6.1 : 4;
        // stepCrochet is in milliseconds, hence the 0.001. With a step of 125 the pose is held for
        // 4 steps, 0.5 s, or for "dad" 6.1 steps, 0.7625 s. The comparison runs in every frame for
        // these keys, even when no sing animation is playing, and a time below the limit is kept,
        // not cleared.
        if (holdTimer >= Conductor::stepCrochet * steps * 0.001) {
            trace("dance");
            dance();
            holdTimer = 0;
        }
    }
    if (curCharacter == "gf" && currentAnimName() == "hairFall" && currentAnimFinished()) playAnim("danceRight");
    // The sprite advances its animation here, after the checks, so a finish reached in this call
    // is noticed in the next frame.
    FlxSprite::update(elapsed);
}

void Character::registerReflection() {
    static const bool registered = [] {
        // The parent class is registered before the class that names it. The static local runs the
        // block once, however often this function is called.
        FlxSprite::registerReflection();
        ClassRegistry::define<Character>("Character", "FlxSprite")
            .member("debugMode", &Character::debugMode)
            .member("isPlayer", &Character::isPlayer)
            .member("curCharacter", &Character::curCharacter)
            .member("holdTimer", &Character::holdTimer)
            .member("canSing", &Character::canSing)
            .member("danced", &Character::danced)
            .field("animOffsets",  // read-only: {"singLEFT": [x, y], ...}; addOffset changes them
                   [](Character& c) {
                       Value offsets = Value::object();
                       for (const auto& [name, offset] : c.animOffsets) offsets[name] = Value::array({offset.first, offset.second});
                       return offsets;
                   })
            .method("loadOffsetFile",
                    [](Character& c, const std::vector<Dynamic>& a) {
                        c.loadOffsetFile(a.empty() ? std::string() : a[0].toString());
                        return Dynamic();
                    })
            .method("update",
                    [](Character& c, const std::vector<Dynamic>& a) {
                        c.update(a.empty() ? 0 : a[0].toFloat());  // elapsed s
                        return Dynamic();
                    })
            .method("playAnim",
                    [](Character& c, const std::vector<Dynamic>& a) {
                        // Scripts may pass fewer arguments than the method takes; the missing ones
                        // become null values instead of reads past the end of the list.
                        auto arg = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
                        c.playAnim(arg(0).toString(), arg(1).toBool(), arg(2).toBool(), arg(3).toInt());
                        return Dynamic();
                    })
            .method("dance",
                    [](Character& c, const std::vector<Dynamic>& a) {
                        c.dance(!a.empty() && a[0].toBool());
                        return Dynamic();
                    })
            .method("addOffset",
                    [](Character& c, const std::vector<Dynamic>& a) {
                        auto arg = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
                        c.addOffset(arg(0).toString(), arg(1).toFloat(), arg(2).toFloat());
                        return Dynamic();
                    })
            .factory([](const std::vector<Dynamic>& a) {
                auto arg = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
                // A missing or null third argument selects "bf", so a call with just a position
                // still produces a character from the roster.
                const std::string key = arg(2).isNull() ? "bf" : arg(2).toString();
                return std::make_shared<Character>(arg(0).toFloat(), arg(1).toFloat(), key, arg(3).toBool());
            });
        return true;
    }();
    (void)registered;
}

namespace {
// Initialising this constant performs the registration during start-up, without an explicit call
// elsewhere.
const bool characterReflected = (Character::registerReflection(), true);
}  // namespace
