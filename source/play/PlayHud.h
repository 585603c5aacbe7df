// The heads-up display of a song: the strum line and receptor rows, the song position bar with the
// title, the health bar with both icons, the watermark, the score line and the replay and bot-play
// labels. Built in two halves at set-up; the frame loop refreshes the score line and the icons.
#pragma once

#include <memory>

class FlxText;
class PlayState;

class PlayHud {
public:
    explicit PlayHud(PlayState& play);

    void buildReceptorRows();   // before the notes exist
    void buildBarsAndTexts();   // after the game camera is set up
    void rebuildSongPositionBar();  // when the song starts and its length is known

    void updateScoreLine();
    void updateIcons();      // size back toward 150 px, x along the bar
    void updateIconFaces();  // losing faces at either end of the bar

    static constexpr double songPositionMaxMs = 90000;  // the bar's range until the song's length is known

private:
    void buildSongPositionBar(double maxMs, bool asNewTitle);
    std::shared_ptr<FlxText> makeText(double x, double y, const std::string& text, int size);
    PlayState& play_;
    std::shared_ptr<FlxText> title_;  // the song's title over the position bar
};
