// The statics and settings a left song hands back to the menus.
#include "play/SongExit.h"

#include "core/FlxG.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "save/FlxSave.h"
#include "settings/VeskEngineData.h"
#include "shell/Main.h"

void SongExit::resetForMenus() {
    PlayState::startTime = 0;
    if (PlayState::loadRep) {
        // A replay plays with the recorded play's settings: the player's own come back (not flushed).
        FlxG::save.data["botplay"] = false;
        FlxG::save.data["scrollSpeed"] = 1;
        FlxG::save.data["downscroll"] = false;
    }
    PlayState::loadRep = false;
    if (PlayState::luaModchart) {
        PlayState::luaModchart->die();
        PlayState::luaModchart = nullptr;
    }
    if (VeskEngineData::get<double>("fpsCap") > menuFpsCap) Main::setFPSCap(menuFpsCap);
}
