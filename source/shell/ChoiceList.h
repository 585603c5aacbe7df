// A plain list of choices drawn as one text (the marked line is the selected one), moved with the
// up/down controls and chosen with accept; the small overlays and lists of the game use it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Controls;
class FlxText;

class ChoiceList {
public:
    ChoiceList(std::vector<std::string> items, double x, double y, int size = 32);

    const std::shared_ptr<FlxText>& text() const { return text_; }
    int selected() const { return selected_; }
    void select(int index);  // wraps around
    void setItems(std::vector<std::string> items);
    // Moves with UP_P / DOWN_P; the index chosen with ACCEPT, if any.
    std::optional<int> handle(const Controls& controls);

private:
    void redraw();
    std::vector<std::string> items_;
    int selected_ = 0;
    std::shared_ptr<FlxText> text_;
};
