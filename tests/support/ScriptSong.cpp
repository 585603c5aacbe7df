// Working folders with a song script laid in.
#include "support/ScriptSong.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "lua/LuaState.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "support/FolderMirror.h"
#include "support/TestPaths.h"

#include <stb/stb_image_write.h>

namespace fs = std::filesystem;

namespace ScriptSong {
namespace {

// Replaces any file already at that path. One check after the insertion covers both failures: a
// stream that never opened refuses the insertion and stays failed, so a bad path throws here too.
void write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// The mirrored song goes in first and the test's files after it, so an entry named like one of the
// song's own files takes its place. The folder change is process-wide and comes last; TestHarness
// keeps a working folder that isn't the asset root, so this one stays in force when a harness is
// built afterwards.
std::string layOut(const std::string& songKey, const std::map<std::string, std::string>& files) {
    const fs::path root = TestPaths::freshTempDir("script-song");
    const fs::path build = TestPaths::assetRoot();
    FolderMirror::layOutSong(build, root, songKey);
    for (const auto& [name, bytes] : files) {
        const fs::path path = root / "assets" / "data" / songKey / name;
        // A name may hold subfolders, such as "images/a.png", which the mirror need not contain.
        fs::create_directories(path.parent_path());
        write(path, bytes);
    }
    fs::current_path(root);
    return root.string() + "/";
}

std::string png(int width, int height, uint32_t argb) {
    std::vector<uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // The image writer wants bytes in the order R, G, B, A whatever the machine's byte order,
        // so each channel is shifted out by hand: 0x80FF2000 becomes FF 20 00 80.
        pixels[i] = uint8_t(argb >> 16);
        pixels[i + 1] = uint8_t(argb >> 8);
        pixels[i + 2] = uint8_t(argb);
        pixels[i + 3] = uint8_t(argb >> 24);
    }
    std::string bytes;
    // The callback is a plain C function pointer and can't capture, so the output string travels
    // through the context argument and grows by each block handed over.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), std::size_t(size));
        },
        &bytes, width, height, 4, pixels.data(), width * 4);
    return bytes;
}

std::string fixture(const std::string& name) {
    std::ifstream in(TestPaths::fixture("modchart/" + name), std::ios::binary);
    if (!in) throw std::runtime_error("no fixture " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

PlaySession::Setup Scripted::defaultSetup() {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{500, 0}, {1000, 1}, {1500, 2}, {1750, 3}}},
                                     {false, {{2500, 0}, {3000, 1}, {3250, 2, 300}, {3750, 3}}},
                                     {true, {{4500, 4}, {5000, 5}, {5500, 0}}}});
    // A setup passed by the caller replaces this one whole, bot play included.
    setup.settings = {{"botplay", true}};
    return setup;
}

// The script overrides a "modchart.lua" entry in files. The folder must be laid out before the
// harness is built, since its path becomes the asset root. play is null if the first state isn't a
// PlayState, and the two waiting methods then return false.
Scripted::Scripted(const std::string& script, std::map<std::string, std::string> files, PlaySession::Setup setup) {
    files["modchart.lua"] = script;
    auto options = PlaySession::options(std::move(setup));
    options.assetRoot = layOut("tutorial", files);
    harness = std::make_unique<TestHarness>(options);
    play = harness->stateAs<PlayState>();
}

bool Scripted::toCountdown() {
    // At most 200 frames of 0.05 s, 10 s on the manual clock; toSongStart allows 400, or 20 s.
    for (int i = 0; i < 200 && play && !play->startedCountdown; ++i) harness->step(0.05);
    return play && play->startedCountdown;
}

bool Scripted::toSongStart() {
    for (int i = 0; i < 400 && play && !play->songStarted; ++i) harness->step(0.05);
    return play && play->songStarted;
}

Dynamic Scripted::global(const std::string& name) const {
    // The running script is reached through a static of ModchartState, not through play.
    return ModchartState::lua ? ModchartState::lua->get(name) : Dynamic();
}

bool Scripted::run(const std::string& text) const {
    return ModchartState::lua && ModchartState::lua->run(text, "probe.lua").ok();
}

std::vector<std::string> Scripted::scriptAlerts() const {
    std::vector<std::string> messages;
    // Alerts under other titles are left out, and the rest keep the order they were recorded in.
    for (const auto& alert : harness->alerts())
        if (alert.title == ModchartState::alertTitle) messages.push_back(alert.message);
    return messages;
}

}  // namespace ScriptSong
