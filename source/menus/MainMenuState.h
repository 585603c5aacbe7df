// The hub screen: story mode, free play, donate and options in a column over the menu background.
// The arrow keys move the selection, ACCEPT opens the item after a flicker, BACK returns to the title.
// Its statics carry the version texts that the gameplay watermark shows too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FlxTypedGroup.h"
#include "shell/MusicBeatState.h"

class FlxObject;
class FlxSprite;
class FlxText;

class MainMenuState : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;

    static std::string gameVer;        // "0.2.7.1"
    static std::string veskEngineVer;  // "1.6"
    static bool firstStart;            // create slides the items in; the title's confirm sets it
    static bool finishedFunnyMove;     // a slide-in has ended: the selection moves and shows
    // The store page "donate" opens (http or https); empty: nothing opens. A build setting.
    static std::string storeUrl;

    std::vector<std::string> optionShit = {"story mode", "freeplay", "donate", "options"};
    int curSelected = 0;
    std::shared_ptr<FlxTypedGroup<FlxSprite>> menuItems;
    std::shared_ptr<FlxSprite> magenta;
    std::shared_ptr<FlxObject> camFollow;
    std::shared_ptr<FlxText> versionShit;
    bool selectedSomethin = false;  // confirmed: no more input

    void create() override;
    void update(double elapsed) override;

    void changeItem(int step = 0);
    void goToState();

    // The version line's text: the game version, and with the watermarks the mod and engine names.
    static std::string versionLine();

private:
    std::shared_ptr<FlxSprite> makeBackground(const std::string& image) const;
    void handleInput();
    void confirm();
};
