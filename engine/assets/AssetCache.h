// Decoded bitmaps and sounds by asset id, so each is decoded once. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class BitmapData;  // display/BitmapData.h
class Sound;       // sound/Sound.h

class AssetCache {
public:
    bool hasBitmapData(const std::string& id) const;
    std::shared_ptr<BitmapData> getBitmapData(const std::string& id) const;  // nullptr when absent
    void setBitmapData(const std::string& id, std::shared_ptr<BitmapData> bitmap);
    void removeBitmapData(const std::string& id);
    // Drops the bitmaps nothing but this cache holds (no graphic, no sprite): at screen switches.
    void clearUnusedBitmaps();

    bool hasSound(const std::string& id) const;
    std::shared_ptr<Sound> getSound(const std::string& id) const;  // nullptr when absent
    void setSound(const std::string& id, std::shared_ptr<Sound> sound);
    void removeSound(const std::string& id);
    // Drops every sound for which `unused` is true (FlxG::sound.clearUnused at a screen switch).
    void removeSoundsIf(const std::function<bool(const std::shared_ptr<Sound>&)>& unused);

    void clear();

private:
    std::map<std::string, std::shared_ptr<BitmapData>> bitmaps_;
    std::map<std::string, std::shared_ptr<Sound>> sounds_;
};
