// Per-update states of a fixed range of buttons (keys, mouse or gamepad buttons) fed by down/up edges.
// Edges are queued and applied in arrival order, at most one per button per update, so a press and
// release between two updates still shows as justPressed in one update and justReleased in the next,
// and presses queued behind a long frame are seen in the order they were made. An edge may carry the
// moment it happened, which stays readable while the state it made lasts.
#pragma once

#include <optional>
#include <vector>

#include "input/FlxInputState.h"

class ButtonStateTable {
public:
    explicit ButtonStateTable(int size);

    // Queues a physical change that happened at atMs (MonotonicClock; none: not known); a "down"
    // while already down (a repeat) queues nothing.
    void setDown(int id, bool down, std::optional<double> atMs = std::nullopt);
    void update();  // applies the queued edges in order, stopping at a button's second edge
    void reset();   // everything released, queues emptied

    bool justPressed(int id) const;
    bool pressed(int id) const;  // down, the update it went down included
    bool justReleased(int id) const;
    bool released(int id) const;
    // id ANY (-2) asks whether any button is in the state (RELEASED: none is down).
    bool checkStatus(int id, FlxInputState state) const;
    static constexpr int ANY = -2;

    bool anyJustPressed() const;
    bool anyPressed() const;
    bool anyJustReleased() const;
    int firstJustPressed() const;  // lowest id just pressed, or -1
    int firstPressed() const;
    int firstJustReleased() const;

    int size() const { return static_cast<int>(current_.size()); }
    FlxInputState state(int id) const;
    // When the edge that made the button's present state happened (ms), where it was stamped.
    std::optional<double> changedAtMs(int id) const;

private:
    bool valid(int id) const { return id >= 0 && id < size(); }
    int firstWhere(bool (ButtonStateTable::*inState)(int) const) const;  // lowest id in that state, or -1

    std::vector<FlxInputState> current_;
    std::vector<bool> physicalDown_;             // last queued level, to drop repeats
    struct Edge {
        int id;
        bool down;
        std::optional<double> atMs;
    };
    std::vector<Edge> queued_;                   // edges in arrival order
    std::vector<std::optional<double>> changedAtMs_;  // of the edge last applied, per button
};
