// Dialogue box stand-in.
#include "DialogueBox.h"

#include "Controls.h"
#include "PlayerSettings.h"
#include "core/FlxG.h"
#include "text/FlxText.h"

// Shows the first line on construction, after which each accept press advances line_ through
// nextLine(). An empty list opens a blank box that the first advance already finishes, since 1 < 0
// fails.
DialogueBox::DialogueBox(bool, std::vector<std::string> lines) : dialogueList(std::move(lines)) {
    text_ = std::make_shared<FlxText>(100, FlxG::height - 200, FlxG::width - 200, "", 32);
    text_->setText(dialogueList.empty() ? "" : dialogueList.front());
    add(text_);
}

void DialogueBox::update(double elapsed) {
    FlxSpriteGroup::update(elapsed);
    const auto& player = PlayerSettings::player1;
    if (player && player->controls->ACCEPT()) nextLine();
}

void DialogueBox::nextLine() {
    if (finished_) return;
    if (++line_ < dialogueList.size()) {
        text_->setText(dialogueList[line_]);
        return;
    }
    // Set before the callback runs, so a nextLine() called from inside finishThing returns at
    // once.
    finished_ = true;
    kill();
    if (finishThing) finishThing();
}
