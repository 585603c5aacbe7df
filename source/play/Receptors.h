// The two rows of receptors: the opponent's and the player's four arrows in the song's note style,
// with their "static", "pressed" and "confirm" animations, fading in lane by lane.
#pragma once

#include <string>
#include <vector>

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
};
