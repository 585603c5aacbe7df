// Stand-in of the song's script host until the gameplay screen lands it: nothing runs, die() only
// marks the host closed.
#pragma once

class ModchartState {
public:
    void die() { closed = true; }
    bool closed = false;
};
