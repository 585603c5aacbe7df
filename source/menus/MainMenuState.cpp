// Main menu: set-up with the slide-in, selection, the confirm flicker and the switch to the item's screen.
#include "menus/MainMenuState.h"

#include "BuildSettings.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "input/FlxGamepad.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "media/Discord.h"
#include "menus/FreeplayState.h"
#include "menus/MenuText.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "options/OptionsMenu.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "settings/VeskEngineData.h"
#include "shell/Main.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "text/FlxText.h"
#include "tween/FlxFlicker.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

// Builds the menu, lets the player move through the items and, on a confirm, plays a one-second
// effect before switching screens. The entries of optionShit tie it together: they select the
// atlas animations, decide what accepting does and name the screen to open, while each sprite's ID
// is its index in that list. Two static flags make the items slide in on the first visit only, and
// hold the selection still until the first of them has arrived. Once an item is confirmed, input
// stays off.
std::string MainMenuState::gameVer = "0.2.7.1";
std::string MainMenuState::veskEngineVer = "1.6";
bool MainMenuState::firstStart = true;
bool MainMenuState::finishedFunnyMove = false;
std::string MainMenuState::storeUrl = BuildSettings::storeUrl;

namespace {
bool setting(const char* field) { return VeskEngineData::get<bool>(field); }
}  // namespace

std::string MainMenuState::versionLine() {
    return gameVer + (Main::watermarks ? " QVT Vs Zarn Mod by KelvaneMusic - " + veskEngineVer + " Vesk Engine" : "");
}

std::shared_ptr<FlxSprite> MainMenuState::makeBackground(const std::string& image) const {
    auto bg = std::make_shared<FlxSprite>(0, 0, Paths::image(image));
    // The picture moves at a tenth of the camera's vertical travel and not at all sideways; the 10
    // percent enlargement leaves a margin for that. The hitbox must be updated before centring,
    // which goes by the scaled size.
    bg->scrollFactor.set(0, 0.1);
    bg->setGraphicSize(static_cast<int>(bg->width * 1.1));
    bg->updateHitbox();
    bg->screenCenter();
    if (setting("antialiasing")) bg->antialiasing = true;
    return bg;
}

void MainMenuState::create() {
    DiscordClient::changePresence("In the Menus", "");
    // Music that is already playing carries on with its tempo; the menu theme and its 120 BPM are
    // set only when there is silence.
    if (!FlxG::sound.music || !FlxG::sound.music->playing()) {
        Conductor::changeBPM(120);
        FlxG::sound.playMusic(Paths::music("freakyMenu"));
    }
    persistentUpdate = persistentDraw = true;

    add(makeBackground("menuBG"));
    camFollow = std::make_shared<FlxObject>(0, 0, 1, 1);
    add(camFollow);
    // Same size and place as the normal background and added above it but below the items, so
    // showing it during the confirm flicker looks like a change of colour.
    magenta = makeBackground("menuBGMagenta");
    magenta->visible = false;
    add(magenta);

    menuItems = std::make_shared<FlxTypedGroup<FlxSprite>>();
    add(menuItems);
    const auto frames = Paths::getSparrowAtlas("QVT_main_menu_assets");
    for (int i = 0; i < static_cast<int>(optionShit.size()); ++i) {
        const std::string& name = optionShit[static_cast<std::size_t>(i)];
        auto item = std::make_shared<FlxSprite>(0, FlxG::height * 1.6);
        item->setFrames(frames);
        item->animation.addByPrefix("idle", name + " basic", 24);
        item->animation.addByPrefix("selected", name + " white", 24);
        item->animation.play("idle");
        item->ID = i;
        menuItems->add(item);
        item->scrollFactor.set(0, 0);
        if (setting("antialiasing")) item->antialiasing = true;
        // Items rest 160 pixels apart, at 60, 220, 380 and so on. On the first visit each starts
        // below the screen and takes a quarter of a second longer than the one before: 1, 1.25,
        // 1.5 seconds.
        const double finalY = 60 + i * 160;
        if (firstStart) {
            FlxTween::tween(item, {{"y", finalY}}, 1 + i * 0.25,
                            {.ease = FlxEase::expoInOut, .onComplete = [this](FlxTween&) {
                                 // The first item to arrive unlocks the selection. Later arrivals
                                 // call changeItem again, which aims the camera at the selected
                                 // item's current position.
                                 finishedFunnyMove = true;
                                 changeItem();
                             }});
        } else {
            item->y = finalY;
        }
    }
    firstStart = false;

    // The follow factor shrinks as the frame cap grows, 0.6 at 60 and 0.3 at 120, because it is
    // applied on each frame and would otherwise make the camera faster at high caps.
    FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON,
                         0.60 * (60 / VeskEngineData::get<double>("fpsCap")));

    versionShit = MenuText::edgeLine(FlxG::height - 18, versionLine());
    add(versionShit);

    if (auto player = controls()) {
        player->setKeyboardScheme(setting("dfjk") ? KeyboardScheme::solo() : KeyboardScheme::duo(true), true);
    }
    changeItem();
    MusicBeatState::create();
}

void MainMenuState::update(double elapsed) {
    if (FlxG::sound.music && FlxG::sound.music->volume < 0.8) FlxG::sound.music->volume += 0.5 * FlxG::elapsed;
    if (!selectedSomethin) handleInput();
    MusicBeatState::update(elapsed);
    // Centred again on each update because changeItem refits the hitbox to the current animation,
    // and the two animations may differ in width.
    menuItems->forEach([](const std::shared_ptr<FlxSprite>& item) { item->screenCenter(FlxAxes::X); });
}

void MainMenuState::handleInput() {
    auto scroll = [this](int step) {
        FlxG::sound.play(Paths::sound("scrollMenu"));
        changeItem(step);
    };
    if (const auto pad = FlxG::gamepads.lastActive()) {
        if (pad->justPressed(FlxGamepadInputID::DPAD_UP)) scroll(-1);
        if (pad->justPressed(FlxGamepadInputID::DPAD_DOWN)) scroll(1);
    }
    if (FlxG::keys.justPressed(FlxKey::UP)) scroll(-1);
    if (FlxG::keys.justPressed(FlxKey::DOWN)) scroll(1);

    const auto player = controls();
    if (!player) return;
    if (player->BACK()) FlxG::switchState(std::make_shared<TitleState>());
    if (player->ACCEPT()) {
        // This item is handled without confirm, so the menu stays open and keeps taking input.
        if (optionShit[static_cast<std::size_t>(curSelected)] == "donate") {
            if (storeUrl.empty()) trace("donate: no store address is set, nothing opens");
            else fancyOpenURL(storeUrl);
        } else {
            confirm();
        }
    }
}

void MainMenuState::confirm() {
    // Stops update from calling handleInput, so a second press cannot start another switch or move
    // curSelected, which goToState still reads a second later.
    selectedSomethin = true;
    FlxG::sound.play(Paths::sound("confirmMenu"));
    const bool flashing = setting("flashing");
    if (flashing) FlxFlicker::flicker(magenta, 1.1, 0.15, false);
    menuItems->forEach([this, flashing](const std::shared_ptr<FlxSprite>& item) {
        if (item->ID != curSelected) {
            // The callback holds the sprite weakly, so it does not keep it alive, and does nothing
            // if the sprite is gone by then.
            std::weak_ptr<FlxSprite> weak = item;
            FlxTween::tween(item, {{"alpha", 0}}, 1.3, {.ease = FlxEase::quadOut, .onComplete = [weak](FlxTween&) {
                                if (auto faded = weak.lock()) faded->kill();
                            }});
        } else if (flashing) {
            FlxFlicker::flicker(item, 1, 0.06, false, false, [this](FlxFlicker&) { goToState(); });
        } else {
            // Without flashing, a plain timer stands in for the flicker and keeps the same
            // one-second delay. Just one item matches curSelected, so goToState is called once.
            std::make_shared<FlxTimer>()->start(1, [this](FlxTimer&) { goToState(); });
        }
    });
}

// Until the slide-in has unlocked it, a step changes nothing and all items stay idle. After that
// the selection wraps at both ends, and a step of 0 just redraws the highlight and aims the
// camera.
void MainMenuState::changeItem(int step) {
    const int count = static_cast<int>(optionShit.size());
    if (finishedFunnyMove) {
        curSelected += step;
        if (curSelected >= count) curSelected = 0;
        if (curSelected < 0) curSelected = count - 1;
    }
    menuItems->forEach([this](const std::shared_ptr<FlxSprite>& item) {
        item->animation.play("idle");
        if (item->ID == curSelected && finishedFunnyMove) {
            item->animation.play("selected");
            const FlxPoint middle = item->getGraphicMidpoint();
            camFollow->setPosition(middle.x, middle.y);
        }
        item->updateHitbox();
    });
}

// A new item needs a branch here: with an unknown name no switch happens, and confirm has already
// turned input off.
void MainMenuState::goToState() {
    const std::string& chosen = optionShit[static_cast<std::size_t>(curSelected)];
    if (chosen == "story mode") {
        FlxG::switchState(std::make_shared<StoryMenuState>());
        trace("Story Menu Selected");
    } else if (chosen == "freeplay") {
        FlxG::switchState(std::make_shared<FreeplayState>());
        trace("Freeplay Menu Selected");
    } else if (chosen == "options") {
        FlxG::switchState(std::make_shared<OptionsMenu>());
    }
}
