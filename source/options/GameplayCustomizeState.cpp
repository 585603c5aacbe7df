// Layout screen: the stage preview, the receptor rows, the judgement sprite's drag and drop, beat bumps.
#include "options/GameplayCustomizeState.h"

#include <cmath>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxObject.h"
#include "display/FlxSprite.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "media/Discord.h"
#include "menus/MenuText.h"
#include "options/OptionsMenu.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "save/FlxSave.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "text/FlxText.h"

namespace {
constexpr double MAIN_ZOOM = 0.9;          // the main camera's resting zoom
constexpr double ZOOM_KEEP = 0.95;         // share of a bump kept each frame
constexpr double DOWNSCROLL_LIFT = 165;    // px from the bottom edge to the downscroll strum line

struct ReceptorLane {
    const char* direction;  // atlas prefix after "arrow"
    const char* lower;      // atlas prefix of the press and confirm animations
};
// The order fixes the lanes from left to right: generateStaticArrows uses the index as the column
// and as the receptor's ID.
const ReceptorLane lanes[4] = {{"LEFT", "left"}, {"DOWN", "down"}, {"UP", "up"}, {"RIGHT", "right"}};

// Builds a stage piece without showing it; create() adds the pieces later in drawing order. The
// factor of 0.9 makes them move a little less than the camera, which gives depth.
std::shared_ptr<FlxSprite> stageSprite(const char* image, double x, double y) {
    auto sprite = std::make_shared<FlxSprite>(x, y, Paths::image(image, "shared"));
    sprite->scrollFactor.set(0.9, 0.9);
    return sprite;
}
}  // namespace

// The default place depends on the game's size: at 1280×720 it is 704 - 135 = 569 and 360 - 50 =
// 310. create() uses it while no place has been chosen, and the R key returns to it.
GameplayCustomizeState::GameplayCustomizeState(std::shared_ptr<TransitionData> transIn,
                                               std::shared_ptr<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)),
      defaultX(FlxG::width * 0.55 - 135),
      defaultY(FlxG::height * 0.5 - 50) {}

// ---- Set-up ----

void GameplayCustomizeState::create() {
    DiscordClient::changePresence("Customizing Gameplay Modules", "");

    // The judgement sprite must exist before buildCharacters, which adds it to the screen. It gets
    // its camera further down, once camHUD has been made.
    sick = std::make_shared<FlxSprite>(0, 0, Paths::image("sick", "shared"));
    sick->scrollFactor.set(0, 0);
    buildStage();
    MusicBeatState::create();

    camHUD = std::make_shared<FlxCamera>();
    // Clears the alpha byte of the background colour, so the HUD camera lets the main camera's
    // picture show through.
    camHUD->bgColor = camHUD->bgColor & 0x00FFFFFF;
    FlxG::cameras.add(camHUD);

    // Later objects are drawn over earlier ones: backdrop, stage front, curtains, then the
    // characters.
    add(background);
    add(front);
    add(curt);
    buildCharacters();
    buildStrumLine();
    sick->setCameras(CameraList{camHUD});
    // The strum line and the player's group are created in buildStrumLine, so the cameras can be
    // set only after it.
    strumLine->setCameras(CameraList{camHUD});
    playerStrums->setCameras(CameraList{camHUD});
    // Receptors take their height from the strum line and go into the groups, so both must be
    // ready. Row 0 is on the left and row 1 on the right.
    generateStaticArrows(0);
    generateStaticArrows(1);
    buildInstructions();

    // Unless the player has chosen a place, the saved one is overwritten with the default, so the
    // two reads below find a value that fits the current game size.
    if (!VeskEngineData::get<bool>("changedHit")) {
        FlxG::save.set("changedHitX", defaultX);
        FlxG::save.set("changedHitY", defaultY);
    }
    sick->x = VeskEngineData::get<double>("changedHitX");
    sick->y = VeskEngineData::get<double>("changedHitY");
    // Dragging needs a visible pointer; update() hides it again on the way out.
    FlxG::mouse.visible = true;
}

void GameplayCustomizeState::buildStage() {
    background = stageSprite("stageback", -600, -200);
    curt = stageSprite("stagecurtains", -500, -300);
    front = stageSprite("stagefront", -650, 600);
}

void GameplayCustomizeState::buildCharacters() {
    // An invisible point that the camera follows in place of a character.
    camFollow_ = std::make_shared<FlxObject>(0, 0, 1, 1);
    camFollow_->visible = false;
    dad = std::make_shared<Character>(100, 100, "dad");
    bf = std::make_shared<Boyfriend>(770, 450, "bf");
    gf = std::make_shared<Character>(400, 130, "gf");
    gf->scrollFactor.set(0.95, 0.95);
    // The midpoint comes from the loaded graphic, so it can be read only once dad exists. The
    // point is then set 400 px to his right.
    const FlxPoint dadCentre = dad->getGraphicMidpoint();
    camFollow_->setPosition(dadCentre.x + 400, dadCentre.y);
    add(gf);
    add(bf);
    add(dad);
    add(sick);
    add(camFollow_);

    FlxG::camera->follow(camFollow_, FlxCameraFollowStyle::LOCKON, 0.01);
    FlxG::camera->setZoom(MAIN_ZOOM);
    // The follow above closes only a small part of the distance at a time. Focusing once puts the
    // view in place from the start instead of letting it drift there.
    FlxG::camera->focusOn(FlxPoint(camFollow_->x, camFollow_->y));
}

void GameplayCustomizeState::buildStrumLine() {
    // The strum line's saved height is a Bool setting: read as a number it is 0.
    strumLine = std::make_shared<FlxSprite>(0, VeskEngineData::get<double>("strumline"));
    strumLine->makeGraphic(FlxG::width, 14);
    strumLine->scrollFactor.set(0, 0);
    strumLine->setAlpha(0.4);
    add(strumLine);
    // Downscroll replaces the saved height: in a game 720 px high the line lies at 720 - 165 =
    // 555. This must happen before the receptors are made, as they copy its y.
    if (VeskEngineData::get<bool>("downscroll")) strumLine->y = FlxG::height - DOWNSCROLL_LIFT;
    strumLineNotes = std::make_shared<FlxTypedGroup<FlxSprite>>();
    add(strumLineNotes);
    // This group isn't added to the screen. Its receptors are also in strumLineNotes, which is,
    // and adding both would update and draw them twice.
    playerStrums = std::make_shared<FlxTypedGroup<FlxSprite>>();
}

void GameplayCustomizeState::buildInstructions() {
    const auto band = MenuText::slideIn(*this,
                                        "Click and drag around gameplay elements to customize their positions.\n"
                                        "Press R to reset.\nPress Escape to go back.");
    text = band.text;
    blackBorder = band.border;
}

// Makes one row of four receptors. They all go into strumLineNotes, row 0 first, and those of row
// 1 also into playerStrums as the same objects.
void GameplayCustomizeState::generateStaticArrows(int player) {
    for (int lane = 0; lane < 4; ++lane) {
        auto receptor = std::make_shared<FlxSprite>(0, strumLine->y);
        receptor->setFrames(Paths::getSparrowAtlas("NOTE_assets", "shared"));
        receptor->animation.addByPrefix("green", "arrowUP");
        receptor->animation.addByPrefix("blue", "arrowDOWN");
        receptor->animation.addByPrefix("purple", "arrowLEFT");
        receptor->animation.addByPrefix("red", "arrowRIGHT");
        receptor->antialiasing = true;
        // The frame width is known only after the atlas is set. The size is 70 percent of it, cut
        // to whole pixels: 157 gives 109.
        receptor->setGraphicSize(std::trunc(receptor->frameWidth * 0.7));

        const ReceptorLane& names = lanes[lane];
        receptor->x += lane * Note::swagWidth;
        receptor->animation.addByPrefix("static", std::string("arrow") + names.direction);
        // Press and confirm play once at 24 frames a second instead of looping.
        receptor->animation.addByPrefix("pressed", std::string(names.lower) + " press", 24, false);
        receptor->animation.addByPrefix("confirm", std::string(names.lower) + " confirm", 24, false);

        // The hitbox doesn't follow a new graphic size by itself, so it is refreshed after the
        // scaling.
        receptor->updateHitbox();
        receptor->scrollFactor.set(0, 0);
        receptor->ID = lane;
        if (player == 1) playerStrums->add(receptor);
        receptor->animation.play("static");
        // Adds the row's start to the lane offset: 50 for row 0 and, in a game 1280 px wide, 50 +
        // 640 = 690 for row 1.
        receptor->x += 50 + FlxG::width / 2.0 * player;
        strumLineNotes->add(receptor);
    }
}

// ---- Frame loop ----

void GameplayCustomizeState::update(double elapsed) {
    // The song position is taken from the music before the base update, so that the update works
    // with this frame's time. Without music it keeps its last value.
    if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();
    MusicBeatState::update(elapsed);

    // Only the part above the resting zoom shrinks: a bump of 0.015 is 0.01425 after one frame and
    // about 0.009 after ten. The step is per frame, not per second, so a higher frame rate settles
    // it sooner. The HUD does the same around 1.
    FlxG::camera->setZoom(MAIN_ZOOM + (FlxG::camera->zoom() - MAIN_ZOOM) * ZOOM_KEEP);
    camHUD->setZoom(1 + (camHUD->zoom() - 1) * ZOOM_KEEP);

    dragJudgement();
    // The height is copied on every frame, so the receptors stay on the strum line wherever it is.
    // Those of the player's row are in both groups and simply get the same value twice.
    for (const auto& group : {playerStrums, strumLineNotes})
        group->forEach([this](const std::shared_ptr<FlxSprite>& receptor) { receptor->y = strumLine->y; });

    // This runs after the drag, so when both happen in one frame the default place is the one
    // stored last.
    if (FlxG::keys.justPressed(FlxKey::R)) {
        sick->setPosition(defaultX, defaultY);
        // The false marks the place as not chosen, so the next create() works out the default
        // again.
        storeJudgementPlace(defaultX, defaultY, false);
    }
    if (const auto player = controls(); player && player->BACK()) {
        FlxG::mouse.visible = false;
        FlxG::sound.play(Paths::sound("cancelMenu"));
        FlxG::switchState(std::make_shared<OptionsMenu>());
    }
}

// The sprite is drawn on camHUD, so the pointer is taken in camHUD's coordinates for both the hit test
// and the placement: whatever the main camera's zoom and scroll, the sprite stays under the pointer.
// It hangs above the pointer (the pointer on its bottom edge, which is outside its hitbox), so a drag
// that began over it follows the pointer while the button is held and its release stores the place.
void GameplayCustomizeState::dragJudgement() {
    const bool held = FlxG::mouse.pressed() || FlxG::mouse.justPressed();
    // The flag is needed because the sprite leaves the pointer once it has been placed above it,
    // and the overlap test would then end the drag. A button pressed elsewhere and held while the
    // pointer moves onto the sprite starts a drag too.
    if (!dragging_ && held && FlxG::mouse.overlaps(*sick, camHUD.get())) dragging_ = true;
    if (dragging_ && held) {
        const FlxPoint pointer = FlxG::mouse.getWorldPosition(camHUD.get(), sick->scrollFactor);
        // Centres the sprite on the pointer and sets its bottom edge there: for a pointer at 600,
        // 400 and a sprite of 200×100, it goes to 500, 300.
        sick->x = pointer.x - sick->width * 0.5;
        sick->y = pointer.y - sick->height;
    }
    // The place is saved once, on release, and not on every frame of the drag.
    if (dragging_ && FlxG::mouse.justReleased()) {
        dragging_ = false;
        storeJudgementPlace(sick->x, sick->y, true);
    }
}

// The three values belong together: create() trusts the saved coordinates only when changedHit is
// true and otherwise overwrites them.
void GameplayCustomizeState::storeJudgementPlace(double x, double y, bool changed) {
    FlxG::save.set("changedHitX", x);
    FlxG::save.set("changedHitY", y);
    FlxG::save.set("changedHit", changed);
}

void GameplayCustomizeState::beatHit() {
    MusicBeatState::beatHit();
    bf->playAnim("idle", true);
    dad->dance(true);
    gf->dance();
    // The bump is added to the current zoom, so beats that come before the last bump has faded
    // build on it. update() then eases both cameras back to rest.
    FlxG::camera->setZoom(FlxG::camera->zoom() + 0.015);
    camHUD->setZoom(camHUD->zoom() + 0.01);
    trace("beat");
}
