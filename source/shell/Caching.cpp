// Start-up caching screen: settings first, then the worker decodes and the main thread caches.
#include "shell/Caching.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "addons/FlxBar.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "input/FlxMouse.h"
#include "math/FlxRect.h"
#include "menus/TitleState.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/HelperFunctions.h"
#include "shell/Paths.h"
#include "sound/Sound.h"
#include "sys/FileSystem.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"

namespace {
const std::string charactersFolder = "assets/shared/images/characters/";
const std::string songsFolder = "assets/songs";

std::string stripPng(const std::string& name) { return StringTools::replace(name, ".png", ""); }
}  // namespace

Caching::~Caching() { joinWorkers(); }

void Caching::create() {
    VeskEngineData::bindSave();
    PlayerSettings::init();
    VeskEngineData::initSave();
    FlxG::mouse.visible = false;
    FlxG::worldBounds.set(0, 0, 0, 0);
    bitmapData.clear();

    setUpDisplay();
    listItems();

    bar_ = std::make_shared<FlxBar>(10, FlxG::height - 50, FlxBarFillDirection::LEFT_TO_RIGHT, FlxG::width, 40,
                                    nullptr, "done", 0, toBeDone);
    bar_->setValueSource([self = weak_from_this()] {
        const auto screen = std::static_pointer_cast<Caching>(self.lock());
        return screen ? static_cast<double>(screen->done.load()) : 0.0;
    });
    bar_->color = int(0xFF800080u);
    add(bar_);
    add(veskLogo);
    add(text);

    trace("starting caching..");
    trace("LOADING: " + std::to_string(toBeDone) + " OBJECTS.");
    listJobs();
    const int count = workerCount(std::thread::hardware_concurrency(), jobs_.size());
    workersLeft_ = count;
    for (int i = 0; i < count; ++i) workers_.push_back(Thread::createLoader([this] { cache(); }));
    MusicBeatState::create();
}

void Caching::setUpDisplay() {
    const double width = FlxG::width, height = FlxG::height;
    text = std::make_shared<FlxText>(width / 2, height / 2 + 300, 0, "Loading...");
    text->setSize(34);
    text->setAlignment("center");
    text->setAlpha(0);

    veskLogo = std::make_shared<FlxSprite>(width / 2, height / 2);
    veskLogo->loadGraphic(Paths::image("SickZarnLogo"));
    const double logoWidth = veskLogo->frameWidth, logoHeight = veskLogo->frameHeight;
    veskLogo->x -= logoWidth / 2;
    veskLogo->y -= logoHeight / 2 + 100;
    text->y -= logoHeight / 2 - 125;
    text->x -= 170;
    veskLogo->setGraphicSize(static_cast<int>(logoWidth * 0.6));
    veskLogo->antialiasing = true;
    veskLogo->setAlpha(0);
}

void Caching::listItems() {
    const std::string root = Assets::rootPath();
    if (VeskEngineData::get<bool>("cacheImages")) {
        trace("caching images...");
        for (const auto& name : FileSystem::readDirectory(root + charactersFolder))
            if (StringTools::endsWith(name, ".png")) images.push_back(name);
    }
    trace("caching music...");
    for (const auto& name : FileSystem::readDirectory(root + songsFolder)) music.push_back(name);
    toBeDone = static_cast<int>(images.size() + music.size());
}

int Caching::workerCount(unsigned cores, std::size_t jobs) {
    constexpr unsigned most = 4;  // libvorbis decodes a track on one core; four cover the songs well
    const unsigned free = cores > 1 ? cores - 1 : 1;
    return static_cast<int>(std::max<std::size_t>(1, std::min<std::size_t>({most, free, jobs})));
}

// Images first, then each song folder's tracks, in listing order; workers take them in that order.
void Caching::listJobs() {
    for (const auto& name : images) jobs_.push_back({name, "", 0});
    tracksLeft_ = std::make_unique<std::atomic<int>[]>(music.size());
    for (std::size_t folder = 0; folder < music.size(); ++folder) {
        int tracks = 0;
        for (const auto& id : {Paths::inst(music[folder]), Paths::voices(music[folder])}) {
            if (!Assets::exists(id, AssetType::SOUND)) continue;  // no such track: skipped silently
            jobs_.push_back({"", id, folder});
            ++tracks;
        }
        if (tracks == 0) jobs_.push_back({"", "", folder});
        tracksLeft_[folder] = std::max(tracks, 1);
    }
}

void Caching::cache() {
    for (std::size_t next = nextJob_++; next < jobs_.size() && !cancelled_; next = nextJob_++) runJob(jobs_[next]);
    if (--workersLeft_ > 0 || cancelled_) return;
    trace("Finished caching...");
    loaded = true;
}

void Caching::runJob(const Job& job) {
    if (!job.image.empty()) {
        const std::string key = stripPng(job.image);
        loadItem(charactersFolder + job.image, [&] {
            auto bitmap = BitmapData::fromFile(Assets::rootPath() + charactersFolder + job.image);
            trace("id " + key + " file - " + charactersFolder + job.image + " " +
                  std::to_string(bitmap ? bitmap->width() : 0));
            if (bitmap) handOver_.add({key, std::move(bitmap), nullptr});
        });
        ++done;
        return;
    }
    if (!job.soundId.empty()) {
        loadItem(job.soundId, [&] {
            auto sound = Sound::fromFile(Assets::getPath(job.soundId));
            if (sound->empty()) throw std::runtime_error("no audio decoded");  // the decoder traced why
            handOver_.add({job.soundId, nullptr, std::move(sound)});
        });
    }
    if (--tracksLeft_[job.folder] > 0) return;  // the folder's other track is still decoding
    trace("cached " + music[job.folder]);
    ++done;
}

// One item's failure (an undecodable file, memory a damaged file asked for) leaves that item out and
// the rest loads: a song whose audio did not load is simply not cached, so its first play tries again.
void Caching::loadItem(const std::string& what, const std::function<void()>& load) {
    try {
        load();
    } catch (const std::exception& e) {
        trace("could not cache " + what + " (" + e.what() + "); it is left out");
    }
}

void Caching::update(double elapsed) {
    // Read the flag before draining: every item handed over before it was set is then registered.
    const bool finished = loaded.load();
    registerLoadedItems();
    if (!finished) {
        showProgress();
    } else if (!titleRequested_) {
        titleRequested_ = true;
        trace(Assets::cache.hasBitmapData("GF_assets") ? "true" : "false");
        // A screen already on its way (a song started from the command line, waiting for its
        // pictures) is not replaced by the title.
        if (!FlxG::game || !FlxG::game->requestedState()) FlxG::switchState(std::make_shared<TitleState>());
    }
    MusicBeatState::update(elapsed);
}

void Caching::registerLoadedItems() {
    while (auto item = handOver_.pop(false)) {
        if (item->bitmap) {
            auto graphic = FlxGraphic::fromBitmapData(item->bitmap, false);
            graphic->persist = true;
            graphic->destroyOnNoUse = false;
            bitmapData[item->key] = graphic;
        } else {
            item->sound->persist = true;  // the songs' audio stays for the whole run
            Assets::cache.setSound(item->key, item->sound);
        }
    }
}

void Caching::showProgress() {
    const int count = done.load();
    if (toBeDone == 0 || count == toBeDone) return;
    const double alpha = HelperFunctions::truncateFloat(static_cast<double>(count) / toBeDone * 100, 2) / 100;
    veskLogo->setAlpha(alpha);
    text->setAlpha(alpha);
    text->setText("Loading... (" + std::to_string(count) + "/" + std::to_string(toBeDone) + ")");
}

void Caching::destroy() {
    joinWorkers();
    MusicBeatState::destroy();
}

void Caching::joinWorkers() {
    cancelled_ = true;
    for (const auto& worker : workers_) worker->join();
}
