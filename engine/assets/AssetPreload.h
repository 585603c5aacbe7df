// Decodes the assets a screen needs on a loader thread, so nothing is decoded for the first time on
// the main thread while a song plays: the gameplay screen starts an ImagePreload and a SoundPreload
// before its countdown and waits until both are ready. The main thread moves each finished asset into
// Assets::cache; the handle holds every asset it names (cached ones too), so they count as in use (a
// screen switch keeps them) until it is dropped. Kind, the class built on this one, says how:
//   static constexpr AssetType type;                        what the manifest must list the id as
//   static std::shared_ptr<Asset> cached(id);               from Assets::cache, nullptr when absent
//   static void store(id, const std::shared_ptr<Asset>&);   into Assets::cache
//   static std::shared_ptr<Asset> decode(path);             loader thread; nullptr (traced) on failure
//   static void prepare(Asset&);                            loader thread, each one held (cached ones too)
//   static std::size_t arrivalBytes(const Asset&);          what arrived() costs, for the budget below
//   static constexpr std::size_t arrivalBytesPerFrame;      main-thread work per ready() while decoding
//   static void arrived(Asset&);                            main thread, each one cached by the loader
// or, for a kind whose arrival can be split over frames (a large picture uploaded in bands):
//   static std::size_t arrivePart(Asset&, std::size_t budgetBytes);  main thread: some of it, bytes spent
//   static bool arriving(Asset&);                           more of it is left
//   static void finished(const std::vector<std::shared_ptr<Asset>>&);  main thread, once, all held
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetType.h"
#include "assets/Assets.h"
#include "core/Trace.h"
#include "sys/LockedDeque.h"
#include "sys/Thread.h"

template <class Kind, class Asset>
class AssetPreload {
public:
    // Starts at once. Ids not listed as Kind::type, and files that cannot be decoded, are traced and
    // given up; the loader catches per id.
    explicit AssetPreload(std::vector<std::string> ids);
    ~AssetPreload();  // the loader stops after the asset it is decoding
    AssetPreload(const AssetPreload&) = delete;
    AssetPreload& operator=(const AssetPreload&) = delete;

    // Main thread, once per frame: caches what has finished (arrivals sliced by the budget above
    // while the loader runs or nothing waits yet, the rest once it is done and hurry is asked for);
    // true once every id is cached or given up.
    bool ready(bool hurry = true);
    // Main thread: waits until ready() would be true and caches everything.
    void wait();

private:
    struct Decoded {
        std::string id;
        std::shared_ptr<Asset> asset;
    };
    void decodeAll(const std::vector<std::string>& ids, const std::vector<std::shared_ptr<Asset>>& cached);
    bool cacheFinished(std::size_t budgetBytes);  // true once nothing waits
    static std::size_t arriveSome(Asset& asset, std::size_t budgetBytes);  // Kind's split or whole arrival
    static bool stillArriving(Asset& asset);

    LockedDeque<Decoded> finished_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> decoded_{false};  // the loader has handed over its last asset
    std::vector<std::shared_ptr<Asset>> held_;
    std::shared_ptr<Asset> arriving_;  // cached, its arrival split over frames and not complete yet
    bool told_ = false;  // Kind::finished has run
    std::shared_ptr<Thread> worker_;
};

template <class Kind, class Asset>
AssetPreload<Kind, Asset>::AssetPreload(std::vector<std::string> ids) {
    std::vector<std::string> toDecode;
    for (auto& id : ids) {
        if (auto cached = Kind::cached(id)) {
            held_.push_back(std::move(cached));
        } else if (!Assets::exists(id, Kind::type)) {
            trace(std::string("no ") + assetTypeName(Kind::type) + " asset with id " + id + " to preload");
        } else {
            toDecode.push_back(std::move(id));
        }
    }
    // A loader: headless runs on the manual clock wait for it before each frame, so they repeat exactly.
    worker_ = Thread::createLoader(
        [this, toDecode = std::move(toDecode), cached = held_] { decodeAll(toDecode, cached); });
}

template <class Kind, class Asset>
AssetPreload<Kind, Asset>::~AssetPreload() {
    cancelled_ = true;
    worker_.reset();  // joins
}

template <class Kind, class Asset>
void AssetPreload<Kind, Asset>::decodeAll(const std::vector<std::string>& ids,
                                          const std::vector<std::shared_ptr<Asset>>& cached) {
    for (const auto& asset : cached) {
        if (cancelled_) break;
        Kind::prepare(*asset);
    }
    for (const auto& id : ids) {
        if (cancelled_) break;
        try {
            if (auto asset = Kind::decode(Assets::getPath(id))) {
                Kind::prepare(*asset);
                finished_.add({id, std::move(asset)});
            }
        } catch (const std::exception& e) {
            trace("could not preload " + id + " (" + e.what() + "); it is left out");
        }
    }
    decoded_ = true;
}

template <class Kind, class Asset>
bool AssetPreload<Kind, Asset>::ready(bool hurry) {
    const bool done = decoded_.load();  // read first: everything handed over before it is then cached
    // Sliced while the loader still decodes (the screen waits anyway); once it is done, the rest at
    // once when the screen is waited for, so the wait never outlasts the decoding.
    const bool allCached = cacheFinished(done && hurry ? SIZE_MAX : Kind::arrivalBytesPerFrame);
    if (!allCached) return false;
    if (done && !told_) {
        told_ = true;
        Kind::finished(held_);
    }
    return done;
}

template <class Kind, class Asset>
void AssetPreload<Kind, Asset>::wait() {
    if (worker_) worker_->join();
    ready();
}

template <class Kind, class Asset>
std::size_t AssetPreload<Kind, Asset>::arriveSome(Asset& asset, std::size_t budgetBytes) {
    if constexpr (requires { Kind::arrivePart(asset, budgetBytes); }) {
        return Kind::arrivePart(asset, budgetBytes);
    } else {
        Kind::arrived(asset);
        return Kind::arrivalBytes(asset);
    }
}

template <class Kind, class Asset>
bool AssetPreload<Kind, Asset>::stillArriving(Asset& asset) {
    if constexpr (requires { Kind::arriving(asset); }) return Kind::arriving(asset);
    else return false;
}

template <class Kind, class Asset>
bool AssetPreload<Kind, Asset>::cacheFinished(std::size_t budgetBytes) {
    std::size_t spentBytes = 0;
    while (spentBytes < budgetBytes) {
        if (!arriving_) {
            auto item = finished_.pop(false);
            if (!item) return true;
            // Another path may have cached it meanwhile: keep the one already in use.
            arriving_ = Kind::cached(item->id);
            if (!arriving_) {
                arriving_ = std::move(item->asset);
                Kind::store(item->id, arriving_);
            }
        }
        spentBytes += arriveSome(*arriving_, budgetBytes - spentBytes);
        if (stillArriving(*arriving_)) return false;  // the budget ran out part-way
        held_.push_back(std::move(arriving_));
        arriving_ = nullptr;
    }
    return !arriving_ && finished_.size() == 0;
}
