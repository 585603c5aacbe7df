// Fuzz target: script text through the host's loading and a few of the song's events on a small song
// screen (eight receptors, both cameras, the strum line, an empty note group; no window): whatever the
// script does, the host and the screen must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "core/Trace.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxSprite.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "rhythm/Note.h"
#include "sys/File.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

namespace {

namespace fs = std::filesystem;

// A 1×1 white PNG, the image scripts can make sprites of ("dot").
const unsigned char kDot[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xff, 0xff, 0xff, 0x7f, 0x00, 0x09, 0xfb, 0x03, 0xfd,
    0x05, 0x43, 0x45, 0xca, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

const fs::path& folder() {
    static const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path path = base / ("qvt-fuzz-modchart-" + std::to_string(::getpid()));
    return path;
}

struct RemovedAtExit {
    ~RemovedAtExit() {
        std::error_code ignored;
        fs::remove_all(folder(), ignored);
    }
};

std::shared_ptr<FlxTypedGroup<FlxSprite>> receptorRow(int first, int count) {
    auto row = std::make_shared<FlxTypedGroup<FlxSprite>>();
    for (int i = first; i < first + count; ++i) {
        auto receptor = std::make_shared<FlxSprite>(50 + 112 * i, 40);
        receptor->makeGraphic(16, 16);
        row->add(receptor);
    }
    return row;
}

PlayState& screen() {
    static const std::shared_ptr<PlayState> play = [] {
        TraceSink::setEcho(false);
        fs::create_directories(folder() / "assets/data/fuzz");
        File::saveBytes((folder() / "assets/data/fuzz/dot.png").string(), {std::begin(kDot), std::end(kDot)});
        fs::current_path(folder());  // script images are read below the working folder: give fuzz.sh's paths absolute
        Assets::setRootPath(folder().string());
        PlayState::SONG = {{"song", "Fuzz"}, {"speed", 1}, {"notes", Value::array()}};
        auto made = std::make_shared<PlayState>();
        PlayState::instance = made;
        FlxG::camera = std::make_shared<FlxCamera>(0, 0, 1280, 720);
        made->camHUD = std::make_shared<FlxCamera>(0, 0, 1280, 720);
        made->strumLine = std::make_shared<FlxSprite>(0, 50);
        made->notes = std::make_shared<FlxTypedGroup<Note>>();
        PlayState::strumLineNotes = receptorRow(0, 4);
        PlayState::playerStrums = receptorRow(4, 4);
        for (const auto& receptor : PlayState::playerStrums->members) PlayState::strumLineNotes->add(receptor);
        return made;
    }();
    static const RemovedAtExit removed;
    return *play;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlayState& play = screen();
    File::saveContent((folder() / "assets/data/fuzz/modchart.lua").string(),
                      std::string(reinterpret_cast<const char*>(data), size));
    const auto host = ModchartState::createModchartState();
    PlayState::luaModchart = host;
    host->executeState("start", {"fuzz"});
    for (int frame = 0; frame < 3; ++frame) {
        host->setVar("songPos", frame * 16.0);
        host->executeState("update", {1.0 / 60});
        for (const char* name : {"cameraAngle", "camHudAngle", "followXOffset"}) (void)host->getVar(name, "float");
        (void)host->getVar("showOnlyStrums", "bool");
        host->setVar("curStep", frame);
        host->executeState("stepHit", {frame});
        host->executeState("beatHit", {frame});
        host->executeState("keyPressed", {"left"});
        host->executeState("playerOneSing", {frame % 4, frame * 16.0});
        FlxTween::globalManager->update(0.25);  // tween completions call back into the script
    }
    host->die();
    PlayState::luaModchart = nullptr;
    play.clear();  // the script's sprites leave with its run, and their graphics as a screen switch drops them
    FlxG::bitmap.clearUnused();
    return 0;
}
