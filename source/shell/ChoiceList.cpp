// Text list of choices.
#include "shell/ChoiceList.h"

#include "settings/Controls.h"
#include "shell/Paths.h"
#include "text/FlxText.h"

// The item strings and the selected index are drawn together into one text object, so a change to
// either ends in redraw(). handle() and setItems() both go through select(), which keeps the index
// within the list.
ChoiceList::ChoiceList(std::vector<std::string> items, double x, double y, int size)
    : items_(std::move(items)), text_(std::make_shared<FlxText>(x, y, 0, "", size)) {
    text_->setFormat(Paths::font("vcr.ttf"), size, FlxColor::WHITE, "left", FlxTextBorderStyle::OUTLINE,
                     FlxColor::BLACK);
    text_->scrollFactor.set(0, 0);
    redraw();
}

void ChoiceList::select(int index) {
    const int count = static_cast<int>(items_.size());
    // The second modulo brings negatives back in range: with 3 items, -1 gives (-1 + 3) % 3 = 2.
    // An empty list is caught first because % 0 is undefined.
    selected_ = count == 0 ? 0 : ((index % count) + count) % count;
    redraw();
}

void ChoiceList::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    select(selected_);
}

std::optional<int> ChoiceList::handle(const Controls& controls) {
    if (controls.UP_P()) select(selected_ - 1);
    if (controls.DOWN_P()) select(selected_ + 1);
    if (controls.ACCEPT() && !items_.empty()) return selected_;
    return std::nullopt;
}

void ChoiceList::redraw() {
    std::string lines;
    for (std::size_t i = 0; i < items_.size(); ++i)
        lines += (static_cast<int>(i) == selected_ ? "> " : "  ") + items_[i] + (i + 1 < items_.size() ? "\n" : "");
    text_->setText(lines);
}
