// The player's keys during a song. Key events (each judged at its own timestamp) hit tap notes;
// once per frame the polled controls hold sustain trails, play the gamepad road, let the computer
// play in bot play, return the player character to idle and light the receptors.
#pragma once

#include <memory>
#include <vector>

class Controls;
class Note;
class PlayState;
struct KeyboardEvent;

class PlayerInput {
public:
    explicit PlayerInput(PlayState& play);

    // Lane 0..3 of a key code: the saved bindings, else the arrow keys; -1 for any other key.
    static int laneOf(int keyCode);

    void keyDown(const KeyboardEvent& event);
    void keyUp(const KeyboardEvent& event);
    void poll();  // once per frame

    // Player notes of a lane that a press at song position atMs can hit, earliest first.
    std::vector<std::shared_ptr<Note>> candidates(int lane, double atMs) const;

    static constexpr double stackedNoteMs = 2;  // closer notes of one lane are taken by one press

private:
    void holdSustains(const std::vector<bool>& held);
    std::vector<double> pressMoments(const Controls& controls) const;  // song ms of each lane's press
    void gamepadPresses(const std::vector<bool>& pressed, const std::vector<double>& atMs);
    void computerPlays();
    void returnToIdle(const std::vector<bool>& held);
    void lightReceptors();

    PlayState& play_;
};
