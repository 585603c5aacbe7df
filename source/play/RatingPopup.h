// What a tap hit shows: the rating sprite falling away, the combo digits and the timing text, on the
// heads-up camera, in the pixel style on the school stages. Each piece leaves the screen when its
// fade ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

class FlxSprite;
class PlayState;
class SongPreload;

class RatingPopup {
public:
    explicit RatingPopup(PlayState& play);

    void listAssets(SongPreload& preload) const;  // the rating, combo and digit images of the style
    // A hit rated `rating` with the combo before it (0 after a "shit") and its timing error in ms.
    void show(const std::string& rating, int combo, double timingMs);

    // The digits shown for a combo: at least three, zero-padded (7 -> 0 0 7).
    static std::vector<int> comboDigits(int combo);

private:
    std::shared_ptr<FlxSprite> makeSprite(const std::string& image, double scale);
    void showDigits(int combo, const FlxSprite& rating);
    void retire(const std::shared_ptr<FlxSprite>& sprite);
    std::string imageName(const std::string& name) const;

    PlayState& play_;
};
