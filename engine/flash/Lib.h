// The display root Lib::current(): a container on the stage whose children draw over the game
// picture in order (the root game object is child 0, the frame-rate counter above it).
#pragma once

#include <memory>

class Sprite;
class Stage;

struct Lib {
    static std::shared_ptr<Sprite> current();
    // A fresh stage and root (the application calls this when it creates its window).
    static void reset();
};
