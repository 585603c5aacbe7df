// Membership of the engine's sound list.
#include "sound/SoundList.h"

#include <algorithm>

#include "sound/FlxSound.h"

// Holds sounds by shared pointer in the order they were added, comparing pointers rather than
// contents. Adding skips null and repeats, and a destroyed sound stays a member until a removal
// call erases it.
void SoundList::add(const std::shared_ptr<FlxSound>& sound) {
    if (sound && !contains(sound)) members_.push_back(sound);
}

void SoundList::remove(const std::shared_ptr<FlxSound>& sound) { std::erase(members_, sound); }

bool SoundList::contains(const std::shared_ptr<FlxSound>& sound) const {
    return std::find(members_.begin(), members_.end(), sound) != members_.end();
}

void SoundList::removeDestroyed() {
    std::erase_if(members_, [](const std::shared_ptr<FlxSound>& s) { return s->destroyed(); });
}
