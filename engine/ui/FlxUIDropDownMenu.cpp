// Drop-down list: header, open list, choice.
#include "ui/FlxUIDropDownMenu.h"

#include <algorithm>
#include <cmath>

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"

// Keeps id and label pairs, the selected pair and an open flag. A press on the header opens the
// list; while it is open, update tests the rows first, and a press on one goes through choose,
// which stores the pair, closes the list and then calls back. setOpen also registers the widget in
// a pointer shared by all widgets, through which claimPress refuses other widgets a press that
// lies on the rows.
FlxUIDropDownMenu::FlxUIDropDownMenu(double x, double y, std::vector<StrNameLabel> items,
                                     std::function<void(const std::string&)> cb)
    : FlxUIWidget(x, y, WIDTH, ROW), callback(std::move(cb)) {
    header_ = makeRect(WIDTH, ROW, 0xFFFFFFFF);
    row_ = makeRect(WIDTH, ROW, 0xFFE8E8E8);
    arrow_ = makeRect(ROW - 8, ROW - 8, 0xFF606060);
    headerLabel_ = makeLabel("", WIDTH - ROW);
    setData(std::move(items));
}

FlxUIDropDownMenu::~FlxUIDropDownMenu() {
    // The shared pointer is a raw one, so it must not outlive the widget it names.
    if (openOverlay_ == this) openOverlay_ = nullptr;
}

void FlxUIDropDownMenu::setOpen(bool open) {
    open_ = open;
    if (open) {
        openOverlay_ = this;
    } else if (openOverlay_ == this) {
        // Cleared only by the list that holds it: setData also closes lists that were not open,
        // and these must not unregister another one.
        openOverlay_ = nullptr;
    }
}

bool FlxUIDropDownMenu::pointerOnOverlay() const {
    return open_ && !items_.empty() && pointerIn(0, rowY(0), WIDTH, ROW * static_cast<double>(items_.size()));
}

std::vector<StrNameLabel> FlxUIDropDownMenu::makeStrIdLabelArray(const std::vector<std::string>& texts,
                                                                 bool useIndexId) {
    std::vector<StrNameLabel> items;
    items.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        items.push_back({useIndexId ? std::to_string(i) : texts[i], texts[i]});
    return items;
}

void FlxUIDropDownMenu::setData(std::vector<StrNameLabel> items) {
    items_ = std::move(items);
    // Row labels are cached by index and would go on showing the old items; drawing makes them
    // again.
    rowLabels_.clear();
    setOpen(false);
    if (items_.empty()) {
        selectedId_.clear();
        selectedLabel_.clear();
    } else {
        selectedId_ = items_.front().name;
        selectedLabel_ = items_.front().label;
    }
    headerLabel_->setText(selectedLabel_);
}

void FlxUIDropDownMenu::setSelectedLabel(const std::string& label) {
    selectedLabel_ = label;
    for (const auto& item : items_)
        if (item.label == label) {
            selectedId_ = item.name;
            break;
        }
    headerLabel_->setText(label);
}

void FlxUIDropDownMenu::choose(std::size_t index) {
    selectedId_ = items_[index].name;
    selectedLabel_ = items_[index].label;
    headerLabel_->setText(selectedLabel_);
    setOpen(false);
    if (callback) callback(selectedId_);
}

double FlxUIDropDownMenu::rowY(std::size_t index) const {
    // Below the header, moved up as far as needed to end on the game screen (the panels are fixed on it).
    const double below = ROW, fit = FlxG::height - worldY() - ROW * static_cast<double>(items_.size());
    // With the widget at y 600, a 720 px high screen and 10 rows, fit is 720 - 600 - 200 = -80, so
    // the rows start 80 px above the header's top and end at 720. The outer max keeps the first
    // row from starting above the screen's top.
    return std::max(-worldY(), std::min(below, fit)) + ROW * static_cast<double>(index);
}

void FlxUIDropDownMenu::update(double) {
    if (open_) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (claimPress(0, rowY(i), WIDTH, ROW)) {
                choose(i);
                return;
            }
        // Reached only when no row took the press, so rows moved up over the header win. A press
        // elsewhere leaves the list open.
        if (claimPress(0, 0, WIDTH, ROW)) setOpen(false);
        return;
    }
    if (claimPress(0, 0, WIDTH, ROW)) setOpen(true);
}

FlxText& FlxUIDropDownMenu::rowLabel(std::size_t index) {
    while (rowLabels_.size() <= index) rowLabels_.push_back(makeLabel(items_[rowLabels_.size()].label, WIDTH));
    return *rowLabels_[index];
}

void FlxUIDropDownMenu::draw() {
    drawChild(*header_, 0, 0);
    drawChild(*headerLabel_, 2, (ROW - headerLabel_->height) / 2);
    drawChild(*arrow_, WIDTH - ROW + 4, 4);
}

void FlxUIDropDownMenu::drawOverlay() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        drawChild(*row_, 0, rowY(i));
        FlxText& label = rowLabel(i);
        drawChild(label, 2, rowY(i) + std::floor((ROW - label.height) / 2));
    }
}
