// The shipped songs' scripted events. The rules are tested on every frame, so an action of beat n runs on
// each frame of it; where repeating would pile things up it does not: a story overlay is added and a timer
// started once, on the first frame of its beat; a tween or shake a rule restarts keeps one instance; an
// opponent swap puts in a character built at set-up, so repeating it changes nothing.
#include "play/stage/SongEvents.h"

#include <algorithm>
#include <functional>

#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "core/FlxG.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "math/FlxColor.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "rhythm/Record.h"
#include "sound/FlxSound.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

namespace {

using Rule = void (SongEvents::*)(int);

// The keys the songs swap their opponent to, by song title.
const std::map<std::string, std::vector<std::string>>& swappedIn() {
    // These keys must match the ones gravity() passes to swapOpponent(): a key absent here is not
    // built by prepare(), and its character would be constructed in the middle of the song.
    static const std::map<std::string, std::vector<std::string>> table{
        {"Gravity", {"hurt-zarn", "darkcrazed-zarn", "crazed-zarn"}}};
    return table;
}

// One song's cheering rule: inRange says on which beats the rule applies at all, cheers which of
// those start a cheer. Both are plain function pointers, so the lambdas in the table cannot
// capture anything.
struct Cheer {
    const char* song;
    bool (*inRange)(int beat);
    bool (*cheers)(int beat);
};

// The excluded single beats are ones that would otherwise cheer: 111 % 8 is 7 in Eggnog, and 184
// and 216 both leave 8 when divided by 16 in Philly Nice. In Blammed the first cheer falls on beat
// 34, the first from 31 on with remainder 2.
const Cheer cheers[] = {
    {"Blammed", [](int b) { return b >= 31 && b <= 189 && !(b >= 90 && b <= 128); }, [](int b) { return b % 4 == 2; }},
    {"Bopeebo", [](int b) { return b >= 6 && b <= 129; }, [](int b) { return b % 8 == 7; }},
    {"Cocoa", [](int b) { return b < 65 || (b >= 131 && b <= 144); }, [](int b) { return b % 16 == 15; }},
    {"Eggnog", [](int b) { return b >= 11 && b <= 219 && b != 111; }, [](int b) { return b % 8 == 7; }},
    {"Philly Nice", [](int b) { return b < 250 && b != 184 && b != 216; }, [](int b) { return b % 16 == 8; }},
};

std::shared_ptr<FlxBasic> self(PlayState& play) { return play.shared_from_this(); }

// The songs that end their story song under a black overlay, and its picture (the one shared graphic
// of that size and colour).
bool endsUnderOverlay(const std::string& song) {
    // Keep this list in step with the rules that call storyOverlay(): a title left out still gets
    // its overlay, but the picture is then made and uploaded during the song.
    for (const char* title : {"Asteroids", "Weightless", "Ultraviolet", "Gravity"})
        if (song == title) return true;
    return false;
}
std::shared_ptr<FlxGraphic> overlayGraphic() {
    return FlxG::bitmap.create(FlxG::width * 2, FlxG::height * 2, FlxColor::BLACK);
}

}  // namespace

std::vector<std::string> SongEvents::swappedInOpponents(const std::string& song) {
    const auto swaps = swappedIn().find(song);
    return swaps == swappedIn().end() ? std::vector<std::string>{} : swaps->second;
}

// Belongs to set-up: it does the slow work, building characters and uploading textures, that the
// rules would otherwise do in the frame of their beat.
void SongEvents::prepare() {
    if (PlayState::isStoryMode && endsUnderOverlay(Dyn::toString(Record::get(PlayState::SONG, "song")))) {
        // Held until release(), so that storyOverlay(), asking for the same size and colour, finds
        // this graphic again.
        overlay_ = overlayGraphic();
        overlay_->texture();
    }
    for (const std::string& key : swappedInOpponents(Dyn::toString(Record::get(PlayState::SONG, "song")))) {
        // Built at 0, 0 and not added to the screen; swapOpponent() gives it its position and its
        // place among the members.
        auto opponent = std::make_shared<Character>(0, 0, key);
        if (opponent->graphic()) opponent->graphic()->texture();  // uploaded now, not at the swap
        alternates_[key] = std::move(opponent);
    }
}

void SongEvents::cheer() {
    const std::string pose = PlayState::gf->currentAnimName();
    // She cheers only out of a dance or idle pose, so another animation is not cut short. While
    // the cheer itself plays this returns early, and the flag below stays as it is.
    if (!play_.allowedToHeadbang || (pose != "danceLeft" && pose != "danceRight" && pose != "idle")) return;
    const int b = play_.curBeat;
    for (const Cheer& c : cheers) {
        if (play_.curSong != c.song || !c.inRange(b)) continue;
        // The flag gives one cheer per cheering beat, however many frames it has. In Bopeebo beat
        // 7 cheers and sets it; a frame of beat 8 with her back in a dance pose clears it, ready
        // for beat 15. Beats outside the range leave it unchanged.
        if (!c.cheers(b)) {
            play_.triggeredAlready = false;
        } else if (!play_.triggeredAlready) {
            PlayState::gf->playAnim("cheer");
            play_.triggeredAlready = true;
        }
    }
}

void SongEvents::update() {
    static const std::map<std::string, Rule> songs{
        {"Fresh", &SongEvents::fresh},           {"Bopeebo", &SongEvents::bopeebo},
        {"Asteroids", &SongEvents::asteroids},   {"Weightless", &SongEvents::weightless},
        {"Event Horizon", &SongEvents::eventHorizon}, {"Ultraviolet", &SongEvents::ultraviolet},
        {"Gravity", &SongEvents::gravity},       {"Singularity", &SongEvents::singularity},
        {"Security", &SongEvents::security},     {"Stardust", &SongEvents::stardust}};
    const int b = play_.curBeat;
    // Worked out before the rule runs, because storyOverlay() and gravity() read it. It holds for
    // a single call per beat, so update() must run once a frame: a second call would already see
    // false.
    firstFrameOfBeat_ = b != previousBeat_;
    previousBeat_ = b;
    if (const auto rule = songs.find(play_.curSong); rule != songs.end()) (this->*rule->second)(b);
}

// Destroys the characters that are not the opponent now; a replaced one has left the screen's
// members, so the screen no longer reaches it there. The current opponent is spared, as
// PlayState::dad still holds it.
void SongEvents::release() {
    for (const auto& [key, opponent] : alternates_)
        if (opponent != PlayState::dad) opponent->destroy();
    for (const auto& opponent : replaced_)
        if (opponent != PlayState::dad) opponent->destroy();
    alternates_.clear();
    replaced_.clear();
    overlay_.reset();
}

// ---- Helpers ---------------------------------------------------------------------------------------------

void SongEvents::restart(const std::string& rule, std::shared_ptr<FlxTween> tween) {
    // One slot per rule and beat, such as "flash@136". Each further frame of the beat cancels the
    // tween of the frame before, so the one that runs to its end starts on the beat's last frame.
    // Tweens of other beats have their own slots and are not cancelled.
    auto& slot = tweens_[rule + "@" + std::to_string(play_.curBeat)];
    if (slot && !slot->finished()) slot->cancel();
    slot = std::move(tween);
}

void SongEvents::zoomTo(const std::string& rule, double zoom, double durationS, EaseFunction ease) {
    restart(rule, FlxTween::tween(FlxG::camera, {{"zoom", zoom}}, durationS, {.ease = std::move(ease)}));
}

void SongEvents::alphaTo(const std::string& rule, const std::shared_ptr<FlxBasic>& target, double alpha,
                         double durationS, EaseFunction ease) {
    // A stage without this sprite passes null, and then no tween is made.
    if (target) restart(rule, FlxTween::tween(target, {{"alpha", alpha}}, durationS, {.ease = std::move(ease)}));
}

void SongEvents::storyOverlay(double durationS, EaseFunction ease) {
    // Each call adds another sprite, so the later frames of the beat must stop here.
    if (!PlayState::isStoryMode || !firstFrameOfBeat_) return;
    // The picture is twice the screen's size and starts above and left of it, so a zoomed-out
    // camera still sees only black. With a 1280 by 720 screen at zoom 0.6 the view spans x -427 to
    // 1707, and the picture -500 to 2060.
    auto black = std::make_shared<FlxSprite>(-500, -300);
    black->loadGraphic(overlayGraphic());
    black->scrollFactor.set(0, 0);
    black->active = false;
    // Transparent before it joins the screen, so that no frame shows it fully black ahead of the
    // fade.
    black->setAlpha(0);
    play_.add(black);
    FlxTween::tween(black, {{"alpha", 1}}, durationS, {.ease = std::move(ease)});
}

// The built opponent takes the old one's place, position and slot in the drawing order; an opponent that
// was not shown (the optimized view) is replaced unseen.
void SongEvents::swapOpponent(const std::string& key) {
    const auto built = alternates_.find(key);
    auto next = built != alternates_.end() ? built->second : std::make_shared<Character>(0, 0, key);
    auto& dad = PlayState::dad;
    // A prepared key finds the same object on each frame, so from the beat's second frame on the
    // swap ends here.
    if (dad == next) return;
    // Only the position carries over; alpha and animation stay as the new character has them.
    next->setPosition(dad->x, dad->y);
    const auto slot = std::find(play_.members.begin(), play_.members.end(), dad);
    if (slot != play_.members.end()) {
        // The index is taken before remove(), which changes the list the iterator points into.
        const int index = static_cast<int>(slot - play_.members.begin());
        play_.remove(dad);
        play_.insert(index, next);
    }
    // Stored before the assignment below: dad is a reference to PlayState::dad, so afterwards the
    // old character could not be reached through it.
    replaced_.push_back(dad);
    dad = next;
}

void SongEvents::specialAnimBesideOpponent() {
    if (play_.specialAnim) play_.specialAnim->setPosition(PlayState::dad->x + 200, PlayState::dad->y - 50);
}

void SongEvents::setAlpha(const std::shared_ptr<FlxBasic>& target, double alpha) {
    // A null target or one that is not a sprite is passed over, so the rules can name stage parts
    // that the current stage lacks.
    if (const auto sprite = std::dynamic_pointer_cast<FlxSprite>(target)) sprite->setAlpha(alpha);
}

// ---- The songs ---------------------------------------------------------------------------------------------

void SongEvents::fresh(int b) {
    // BeatHandler::bumpCameras() does nothing until camZooming is on, so the camera bumps of this
    // song begin here.
    if (b == 16) play_.camZooming = true;
    // She dances on every second beat during beats 16 to 47 and 80 to 111, and on each beat from
    // 48 and from 112.
    if (b == 16 || b == 80) play_.gfSpeed = 2;
    if (b == 48 || b == 112) play_.gfSpeed = 1;
}

// The vocals stay muted until the next note sung or hit turns them up again.
void SongEvents::bopeebo(int b) {
    if (b >= 128 && b <= 130 && play_.vocals) play_.vocals->volume = 0;
}

void SongEvents::asteroids(int b) {
    if (b == 271) storyOverlay(2.2, FlxEase::quadIn);
}

void SongEvents::weightless(int b) {
    if (b == 8) play_.camZooming = true;
    if (b == 8 || b == 72) play_.gfSpeed = 2;
    if (b == 40 || b == 104) play_.gfSpeed = 1;
    if (b == 237) storyOverlay(2.6, FlxEase::quadIn);
}

void SongEvents::eventHorizon(int b) {
    if (b == 7) play_.camZooming = true;
    for (int flash : {136, 200, 264, 328, 372, 392}) {
        // Up in 0.2 s on the listed beat, back down over 0.8 s from the next. Two listed beats
        // must not be neighbours, or both fades would start on the same beat.
        if (b == flash) alphaTo("flash", play_.spaceBGflash, 1, 0.2, FlxEase::expoOut);
        if (b == flash + 1) alphaTo("flash", play_.spaceBGflash, 0, 0.8, FlxEase::quadInOut);
    }
    if (b == 368) zoomTo("zoom", 1, 1.1, FlxEase::expoOut);
}

void SongEvents::ultraviolet(int b) {
    // Done on each frame and before any alpha changes, so the special sprite already stands beside
    // the opponent when it is shown.
    specialAnimBesideOpponent();
    // The special sprite stands in for the opponent until beat 356, while BeatHandler::songBeats()
    // plays "pose" and then "wink" on it. The opponent is only made transparent and keeps its
    // place in the drawing order.
    if (b == 352) {
        PlayState::dad->setAlpha(0);
        setAlpha(play_.specialAnim, 1);
        zoomTo("zoom", 0.85, 0.5, FlxEase::expoOut);
    }
    if (b == 356) {
        PlayState::dad->setAlpha(1);
        setAlpha(play_.specialAnim, 0);
    }
    if (b == 396) storyOverlay(2.8, FlxEase::quadIn);
}

void SongEvents::gravity(int b) {
    specialAnimBesideOpponent();
    auto& game = *play_.camGame;
    switch (b) {
        // The last argument forces the shake, so each frame of the beat starts it anew and its 0.5
        // s count from the last of them.
        case 338: game.shake(0.002, 0.5, {}, true); break;
        case 339: game.shake(0.003, 0.5, {}, true); break;
        case 340: {
            game.flash(FlxColor::WHITE, 1.8);
            PlayState::dad->setAlpha(0);
            setAlpha(play_.specialAnim, 1);
            setAlpha(play_.holoEmpty, 0);
            setAlpha(play_.holoEmptyAlt, 1);
            // The background breaks 0.3 s after the beat's first frame; the later frames start no timer,
            // since each would restart the animation.
            if (firstFrameOfBeat_) {
                // The timer holds the screen weakly: if the player leaves within the 0.3 s, lock()
                // gives null and nothing is touched.
                std::make_shared<FlxTimer>()->start(0.3, [screen = std::weak_ptr<FlxBasic>(self(play_))](FlxTimer&) {
                    const auto alive = screen.lock();
                    const auto& bg = alive ? static_cast<PlayState&>(*alive).bgBreak : nullptr;
                    if (bg) bg->animation.play("break1", true);
                });
            }
            game.shake(0.005, 0.5, {}, true);
            play_.camHUD->shake(0.003, 0.5, {}, true);
            zoomTo("zoom", 0.75, 2.1, FlxEase::quadOut);
            break;
        }
        case 345: swapOpponent("hurt-zarn"); break;
        case 346:
            PlayState::dad->setAlpha(1);
            setAlpha(play_.specialAnim, 0);
            break;
        case 366:
            PlayState::dad->setAlpha(0);
            setAlpha(play_.specialAnim, 1);
            break;
        case 368:
            game.flash(FlxColor::BLACK, 1.5);
            PlayState::dad->setAlpha(1);
            setAlpha(play_.specialAnim, 0);
            swapOpponent("darkcrazed-zarn");
            // Beat 424 brings in "crazed-zarn" without touching the icon, so the one set here
            // serves both opponents.
            play_.iconP2->animation.play("crazed-zarn");
            setAlpha(play_.darkSpaceBG, 0.15);
            setAlpha(play_.holoEmptyAlt, 0);
            break;
        case 424:
            game.flash(FlxColor::WHITE, 1.2);
            swapOpponent("crazed-zarn");
            setAlpha(play_.darkSpaceBG, 1);
            setAlpha(play_.holoEmptyAlt, 1);
            break;
        case 526: game.shake(0.003, 1.5, {}, true); break;
        case 528:
            if (play_.bgBreak) play_.bgBreak->animation.play("break2", true);
            game.shake(0.006, 0.5, {}, true);
            play_.camHUD->shake(0.003, 0.5, {}, true);
            break;
        case 564: zoomTo("zoom", 1, 4.2, FlxEase::quadIn); break;
        case 572:
            // storyOverlay() tests story mode itself; this test is for the HUD fade, which must
            // not run in free play.
            if (PlayState::isStoryMode) {
                storyOverlay(0.2, FlxEase::quadIn);
                alphaTo("hud", play_.camHUD, 0, 1.2, FlxEase::quadInOut);
            }
            break;
        default: break;
    }
}

void SongEvents::singularity(int b) {
    // The tint is held fully on every frame: the fade started at beat 712 runs before the screen's
    // update and is overwritten each frame, so the tint stays on.
    setAlpha(play_.camTint, 1);
    specialAnimBesideOpponent();
    auto& game = *play_.camGame;
    const auto special = [&](const char* name) {
        if (play_.specialAnim) play_.specialAnim->animation.play(name, true, false, 0);
    };
    // Shows exactly one of the two: true hides the opponent behind the special sprite, false
    // brings it back.
    const auto opponentOut = [&](bool out) {
        PlayState::dad->setAlpha(out ? 0 : 1);
        setAlpha(play_.specialAnim, out ? 1 : 0);
    };
    switch (b) {
        case 136:
            game.flash(FlxColor::WHITE, 0.4);
            // The layer shows on beats 136 to 391, 456 to 519 and 584 to 695.
            // BeatHandler::bumpCameras() reads this alpha, so moving these beats also changes the
            // camera bumps.
            setAlpha(play_.bgGlitch, 0.8);
            break;
        case 198: zoomTo("zoom", 0.9, 0.38, FlxEase::expoOut); break;
        case 231:
            special("scream");
            opponentOut(true);
            break;
        case 232: opponentOut(false); break;
        // Ends the 0.85 that BeatHandler::songBeats() writes on beats 232 to 255.
        case 256: play_.defaultCamZoom = 0.6; break;
        // No animation is started here, so the special sprite shows whatever it played last.
        case 390: opponentOut(true); break;
        case 392:
            opponentOut(false);
            setAlpha(play_.bgGlitch, 0);
            break;
        case 420:
        case 468: zoomTo("zoom", 1, 1, FlxEase::expoOut); break;
        case 456: setAlpha(play_.bgGlitch, 0.8); break;
        case 488: zoomTo("zoom", 1, 0.85, FlxEase::expoOut); break;
        case 520:
        case 696: setAlpha(play_.bgGlitch, 0); break;
        case 584:
            game.flash(FlxColor::WHITE, 0.4);
            special("succ");
            opponentOut(true);
            setAlpha(play_.bgGlitch, 0.8);
            break;
        case 680:
            game.flash(FlxColor::WHITE, 0.4);
            special("stunned");
            break;
        case 690: opponentOut(false); break;
        case 712: alphaTo("tint", play_.camTint, 0, 2.2, FlxEase::quadIn); break;
        case 728:
            game.flash(FlxColor::WHITE, 3);
            // No later beat reverses this, so the opponent stays hidden for the rest of the song.
            opponentOut(true);
            special("defeat");
            for (const auto& dark : {play_.oblivionDark1, play_.oblivionDark2, play_.oblivionDark3}) setAlpha(dark, 0);
            if (play_.bgGlitch) play_.remove(play_.bgGlitch);
            setAlpha(play_.holoBroken, 0);
            setAlpha(play_.neoBoppin, 0);
            break;
        default: break;
    }
}

void SongEvents::security(int b) {
    if (b == 32) {
        // The tween takes the camera to the same 0.85 that BeatHandler::songBeats() keeps as the
        // resting zoom on beats 32 to 63; beat 64 lowers that to 0.6.
        play_.camZooming = true;
        zoomTo("zoom", 0.85, 0.7, FlxEase::expoOut);
    }
    if (b == 64) play_.defaultCamZoom = 0.6;
}

void SongEvents::stardust(int b) {
    // Set on each frame, not at one beat, so bumps are on from the start and come back on if
    // something turns them off.
    play_.camZooming = true;
    // Half-speed dancing covers beats 0 to 63 and 320 to 351, and from 448 it lasts to the end.
    if (b == 0 || b == 320 || b == 448) play_.gfSpeed = 2;
    if (b == 64 || b == 352) play_.gfSpeed = 1;
}
