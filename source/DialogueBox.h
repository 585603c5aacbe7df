// The dialogue box shown before a story song: it holds its lines, shows one at a time (accept moves
// on) and calls finishThing once, when the last line has been dismissed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/FlxTypedSpriteGroup.h"

class FlxText;

class DialogueBox : public FlxSpriteGroup {
public:
    DialogueBox(bool talkingRight, std::vector<std::string> dialogueList);

    std::vector<std::string> dialogueList;
    std::function<void()> finishThing;

    void update(double elapsed) override;
    void nextLine();  // the next line, or finishThing after the last

private:
    std::shared_ptr<FlxText> text_;
    std::size_t line_ = 0;
    bool finished_ = false;
};
