// The summary over a finished song or story week: judgement counts, combo, score, accuracy and
// rating, the hit-timing graph of the play's replay with a statistics line, and the ways on:
// accept (the menus or a story ending), F1 (watch the replay) and F2 (play the song again).
#pragma once

#include <memory>
#include <string>

#include "core/FlxSubState.h"
#include "reflect/Value.h"

class FlxSound;
class FlxSprite;
class FlxText;
class HitGraph;
class OFLSprite;
class SMFile;

class ResultsScreen : public FlxSubState {
public:
    ResultsScreen() = default;

    std::shared_ptr<FlxSprite> background;
    std::shared_ptr<FlxText> text;
    std::shared_ptr<FlxText> comboText;
    std::shared_ptr<FlxText> contText;
    std::shared_ptr<FlxSprite> anotherBackground;
    std::shared_ptr<HitGraph> graph;        // never added itself: graphSprite shows its copy
    std::shared_ptr<OFLSprite> graphSprite;
    std::shared_ptr<FlxText> settingsText;
    std::shared_ptr<FlxSound> music;        // absent when the screen had been opened for this play already

    void create() override;
    void update(double elapsed) override;
    void destroy() override;  // the results music goes with the screen

    // The texts, from the gameplay statics and the replay (what create shows).
    static std::string judgementBlock();
    static std::string statisticsLine(double meanMs);
    // Timing errors of the replay's entries, misses left out of the sum but not of the count; 0 when empty.
    static double meanError(const Value& replayRecord);
    // Chart name for reloading a song: the high-score key (SongEnd::scoreKey), with the lower-case
    // forms "dad-battle" and "philly-nice" shortened too.
    static std::string chartName(const std::string& songName);

private:
    void fillGraph();
    void accept();
    bool watchReplay();  // false (after an alert) when the replay cannot be played: nothing changed
    bool playAgain();    // false (after an alert) when the chart cannot be read: nothing changed
    void fadeMusic();
    static void saveHighscores();
};
