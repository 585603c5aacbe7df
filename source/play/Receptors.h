// The two rows of receptors: the opponent's and the player's four arrows in the song's note style,
// with their "static", "pressed" and "confirm" animations, fading in lane by lane.
#pragma once

#include <string>
#include <vector>

class FlxSprite;
class PlayState;

struct Receptors {
    // "dark", "pixel", "spacey" or "normal": the chart's noteStyle, else by week.
    static std::string noteStyle();
    // The image ids the note style's receptors and notes are drawn from, for loading them ahead.
    static std::vector<std::string> skinImages();
    // One side's four receptors: player 0 the opponent, 1 the player.
    static void generate(PlayState& play, int player);
    // In story mode the receptors appear all at once when the countdown starts.
    static void appear();
    // Centres a receptor's offsets on its frame; a lit "confirm" frame is larger, so it moves 13 px up
    // and left to stay over the lane (pixel receptors' frames need no shift).
    static void centreOffsets(FlxSprite& receptor);
};
