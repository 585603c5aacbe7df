// Rating sprite, combo digits and timing text of a hit.
#include "play/RatingPopup.h"

#include <cmath>

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "math/FlxRandom.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "shell/HelperFunctions.h"
#include "shell/Paths.h"
#include "sys/Std.h"
#include "text/FlxText.h"
#include "tween/FlxTween.h"

// The tween callbacks started by `show` and `showDigits` capture `this` and use `play_`, so this
// object and the screen must live as long as those tweens can run.
RatingPopup::RatingPopup(PlayState& play) : play_(play) {}


// On a pixel stage "sick" becomes "weeb/pixelUI/sick-pixel"; elsewhere the name is unchanged.
std::string RatingPopup::imageName(const std::string& name) const {
    return PlayState::isPixelStage() ? "weeb/pixelUI/" + name + "-pixel" : name;
}

// The names go through `imageName`, so the stage has to be settled before this call. An image
// newly used by `makeSprite` belongs in this list too.
void RatingPopup::listAssets(SongPreload& preload) const {
    std::vector<std::string> names{"sick", "good", "bad", "shit", "combo"};
    for (int digit = 0; digit <= 9; ++digit) names.push_back("num" + std::to_string(digit));
    for (const auto& name : names) preload.addImage(Paths::image(imageName(name)));
}

// Pads to at least three digits: 7 gives 0, 0, 7 and 1234 gives 1, 2, 3, 4. A negative combo
// becomes 0 first, since its minus sign would turn into a bogus digit.
std::vector<int> RatingPopup::comboDigits(int combo) {
    std::vector<int> digits;
    for (char c : std::to_string(std::max(combo, 0))) digits.push_back(c - '0');
    while (digits.size() < 3) digits.insert(digits.begin(), 0);
    return digits;
}

// The sprite is resized but its hitbox is not updated, and it is not on the screen yet; both are
// left to the caller. Off the pixel stages, an image 100 wide at scale 0.5 becomes 50 wide.
std::shared_ptr<FlxSprite> RatingPopup::makeSprite(const std::string& image, double scale) {
    auto sprite = std::make_shared<FlxSprite>();
    sprite->loadGraphic(Paths::image(imageName(image)));
    sprite->screenCenter();
    sprite->setCameras(CameraList{play_.camHUD});
    if (PlayState::isPixelStage()) {
        sprite->setGraphicSize(std::trunc(sprite->width * PlayState::daPixelZoom * scale));
    } else {
        sprite->antialiasing = VeskEngineData::get<bool>("antialiasing");
        sprite->setGraphicSize(std::trunc(sprite->width * scale));
    }
    return sprite;
}

void RatingPopup::retire(const std::shared_ptr<FlxSprite>& sprite) {
    play_.remove(sprite, true);
    sprite->destroy();
}

void RatingPopup::show(const std::string& rating, int combo, double timingMs) {
    // Bot play without a replay hides the rating and the timing text, but the combo digits still
    // appear.
    const bool shownToPlayer = !(PlayStateChangeables::botPlay && !PlayState::loadRep);
    const double ratingScale = 0.7;

    auto ratingSprite = makeSprite(rating, ratingScale);
    // Counts from the centred y set by `makeSprite`, while x is replaced outright: at a width of
    // 1280 it is 704 - 125 = 579.
    ratingSprite->y -= 50;
    ratingSprite->x = FlxG::width * 0.55 - 125;
    if (VeskEngineData::get<bool>("changedHit")) {
        ratingSprite->x = VeskEngineData::get<double>("changedHitX");
        ratingSprite->y = VeskEngineData::get<double>("changedHitY");
    }
    ratingSprite->acceleration.y = 550;
    // Negative y is upwards, so the sprite hops up before the acceleration pulls it down.
    ratingSprite->velocity.y -= FlxG::random.int_(140, 175);
    ratingSprite->velocity.x -= FlxG::random.int_(0, 10);

    // Only one timing text is kept on screen; a new hit takes the old one away and restarts the
    // shared counter.
    if (play_.currentTimingShown) play_.remove(play_.currentTimingShown, true);
    auto timing = std::make_shared<FlxText>(0, 0, 0, "0ms");
    play_.currentTimingShown = timing;
    play_.timeShown = 0;
    if (rating == "sick") timing->color = FlxColor::CYAN;
    else if (rating == "good") timing->color = FlxColor::GREEN;
    else if (rating == "bad" || rating == "shit") timing->color = FlxColor::RED;
    timing->setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColor::BLACK, 1);
    timing->setText(Std::string(HelperFunctions::truncateFloat(timingMs, 3)) + "ms");
    timing->setSize(20);
    timing->setAlpha(1);
    timing->setCameras(CameraList{play_.camHUD});
    if (shownToPlayer) play_.add(timing);

    auto comboSprite = makeSprite("combo", ratingScale);
    comboSprite->x = ratingSprite->x;
    comboSprite->y = ratingSprite->y + 100;
    comboSprite->acceleration.y = 600;
    comboSprite->velocity.y -= 150;

    timing->screenCenter();
    timing->x = comboSprite->x + 100;
    timing->y = ratingSprite->y + 100;
    timing->acceleration.y = 600;
    timing->velocity.y -= 150;
    comboSprite->velocity.x += FlxG::random.int_(1, 10);
    // Copied after the random push above, so the text drifts sideways at the same speed as the
    // combo sprite.
    timing->velocity.x += comboSprite->velocity.x;
    if (shownToPlayer) play_.add(ratingSprite);
    // The graphics were resized and the text changed above, so the hitboxes are brought up to date
    // here.
    for (const auto& sprite : {std::static_pointer_cast<FlxSprite>(timing), comboSprite, ratingSprite})
        sprite->updateHitbox();

    showDigits(combo, *ratingSprite);

    // One beat in seconds: a `crochet` of 500 ms delays the fade by 0.5 s, and the sprites are
    // gone at about 0.7 s.
    const double beatS = Conductor::crochet * 0.001;
    FlxTween::tween(ratingSprite, {{"alpha", 0}}, 0.2,
                    {.startDelay = beatS, .onUpdate = [this, timing](FlxTween&) {
                         // The text has no tween of its own; the rating's fade dims it by 0.02 per
                         // update and counts those updates.
                         timing->setAlpha(timing->alpha - 0.02);
                         ++play_.timeShown;
                     }});
    FlxTween::tween(comboSprite, {{"alpha", 0}}, 0.2,
                    {.startDelay = beatS, .onComplete = [this, comboSprite, ratingSprite, timing](FlxTween&) {
                         comboSprite->destroy();
                         // The second test keeps an older popup from clearing the text of a newer
                         // one, which has replaced it in `currentTimingShown`.
                         if (play_.timeShown >= 20 && play_.currentTimingShown == timing) {
                             play_.remove(timing, true);
                             play_.currentTimingShown = nullptr;
                         }
                         retire(ratingSprite);
                     }});
}

// Positions follow the rating sprite, so it must be placed first. The digits start 50 left of it
// and step by 43: offsets -50, -7, 36.
void RatingPopup::showDigits(int combo, const FlxSprite& rating) {
    const std::vector<int> digits = comboDigits(combo);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // `makeSprite` already multiplies by `daPixelZoom` on a pixel stage, so the scale there is
        // 1.
        auto digit = makeSprite("num" + std::to_string(digits[i]), PlayState::isPixelStage() ? 1 : 0.5);
        digit->x = rating.x + 43 * static_cast<double>(i) - 50;
        digit->y = rating.y + 100;
        digit->updateHitbox();
        digit->acceleration.y = FlxG::random.int_(200, 300);
        digit->velocity.y -= FlxG::random.int_(140, 160);
        digit->velocity.x = FlxG::random.float_(-5, 5);
        play_.add(digit);
        // The delay is two beats, twice that of the rating: 1 s at a `crochet` of 500 ms. Each
        // digit then removes itself.
        FlxTween::tween(digit, {{"alpha", 0}}, 0.2,
                        {.startDelay = Conductor::crochet * 0.002,
                         .onComplete = [this, digit](FlxTween&) { retire(digit); }});
    }
}
