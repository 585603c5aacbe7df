// The sounds FlxG::sound updates each frame (FlxG::sound.list); destroyed members leave it at the next update.
#pragma once

#include <memory>
#include <vector>

class FlxSound;

class SoundList {
public:
    void add(const std::shared_ptr<FlxSound>& sound);  // once per sound
    void remove(const std::shared_ptr<FlxSound>& sound);
    bool contains(const std::shared_ptr<FlxSound>& sound) const;
    const std::vector<std::shared_ptr<FlxSound>>& members() const { return members_; }
    std::size_t length() const { return members_.size(); }

    void removeDestroyed();

private:
    std::vector<std::shared_ptr<FlxSound>> members_;
};
