// How a story song opens: a short scripted intro (a black screen fading away; for "thorns" a red screen
// on which the crazed senpai dies in a white flash; camera moves for two songs), then the dialogue box,
// whose end starts the countdown. Outside story mode, and for songs without an opening, the countdown.
#pragma once

#include <memory>

class DialogueBox;
class FlxSprite;
class PlayState;

class StoryIntro {
public:
    // The song's opening, by the song title as a key ("Event Horizon" -> "event-horizon").
    static void open(PlayState& play);

    // Each ends by adding the box (and marking the screen in a cutscene) or, without a box, by starting
    // the countdown.
    static void schoolIntro(PlayState& play, std::shared_ptr<DialogueBox> box);
    static void spaceIntro(PlayState& play, std::shared_ptr<DialogueBox> box);

    static constexpr double schoolStepS = 0.3;   // each step fades the black screen by 0.15
    static constexpr double spaceStepS = 0.08;   // each step fades the black screen by 0.05
    static constexpr double whiteFadeAfterS = 3.2;  // from the start of "Senpai_Dies" to the white fade
    static constexpr double whiteFadeS = 1.6;

private:
    static void eventHorizon(PlayState& play);
    static void winterHorrorland(PlayState& play);
    static void senpaiDies(PlayState& play, std::shared_ptr<DialogueBox> box, std::shared_ptr<FlxSprite> senpai,
                           std::shared_ptr<FlxSprite> red);
};
