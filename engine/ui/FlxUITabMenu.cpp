// Tab menu: tab buttons, the selected group and the back panel.
#include "ui/FlxUITabMenu.h"

#include <algorithm>
#include <cmath>

#include "display/FlxSprite.h"
#include "text/FlxText.h"

// Pairs a row of tabs with content groups, matched by name at each use, so a group can be added at
// any time and a tab without one shows just the panel. Update and draw both hand the menu's place,
// scroll factor and cameras to the selected group before running it. Sizes go through resize,
// which rebuilds the tab faces and the menu's own back panel.
FlxUITabMenu::FlxUITabMenu(std::shared_ptr<FlxSprite> backSprite, std::vector<FlxUITab> tabs, bool stretchTabs)
    : FlxUIWidget(0, 0, 200, 200), tabs_(std::move(tabs)), stretch_(stretchTabs), back_(std::move(backSprite)),
      ownBack_(!back_) {
    // ownBack_ is declared after back_ in the class, so its initializer sees the panel already
    // moved in; that order must stay.
    for (const auto& tab : tabs_) tabLabels_.push_back(makeLabel(tab.label, 0));
    resize(width, height);
}

void FlxUITabMenu::addGroup(std::shared_ptr<FlxUI> group) {
    if (group) groups_.push_back(std::move(group));
}

void FlxUITabMenu::resize(double w, double h) {
    setSize(w, h);
    layoutBack();
}

double FlxUITabMenu::tabWidth() const {
    if (!stretch_ || tabs_.empty()) return TAB_WIDTH;
    // Whole px only: 3 tabs over 200 px get 66 each and leave 2 px at the right.
    return std::floor(width / static_cast<double>(tabs_.size()));
}

void FlxUITabMenu::layoutBack() {
    const int tabW = static_cast<int>(tabWidth());
    // 2 px narrower than the tab's slot, which leaves a gap between neighbours; clicks still count
    // over the whole slot.
    tabFace_ = makeRect(tabW - 2, TAB_HEIGHT, 0xFF8A8A8A);
    selectedFace_ = makeRect(tabW - 2, TAB_HEIGHT, 0xFF5A5A5A);
    // A panel given by the caller keeps its size. The menu's own is at least 1 px high, even if
    // the menu is no higher than its tab row.
    if (ownBack_) back_ = makeRect(static_cast<int>(width), std::max(1, static_cast<int>(height) - TAB_HEIGHT), 0xFF5A5A5A);
    for (std::size_t i = 0; i < tabLabels_.size(); ++i) {
        tabLabels_[i]->setFieldWidth(tabW - 2);
        tabLabels_[i]->setAlignment("center");
        tabLabels_[i]->color = 0xFFFFFFFF;
    }
}

void FlxUITabMenu::set_selected_tab(int index) {
    // Without tabs the clamp's upper bound would be -1, below its lower one.
    if (tabs_.empty()) return;
    selected_ = std::clamp(index, 0, static_cast<int>(tabs_.size()) - 1);
}

std::shared_ptr<FlxUI> FlxUITabMenu::group(const std::string& groupName) const {
    for (const auto& g : groups_)
        if (g->name == groupName) return g;
    return nullptr;
}

std::shared_ptr<FlxUI> FlxUITabMenu::selectedGroup() const {
    if (tabs_.empty()) return nullptr;
    return group(tabs_[static_cast<std::size_t>(selected_)].name);
}

void FlxUITabMenu::update(double elapsed) {
    // The content goes first, so a widget lying over the tab row gets a press before the tabs do.
    if (auto shown = selectedGroup()) {
        shown->origin.set(worldX(), worldY() + TAB_HEIGHT);
        shown->scrollFactor = scrollFactor;
        if (cameras()) shown->setCameras(cameras());
        shown->update(elapsed);
    }
    const double tabW = tabWidth();
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (claimPress(tabW * static_cast<double>(i), 0, tabW, TAB_HEIGHT)) selected_ = static_cast<int>(i);
}

void FlxUITabMenu::draw() {
    drawChild(*back_, 0, TAB_HEIGHT);
    const double tabW = tabWidth();
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        drawChild(static_cast<int>(i) == selected_ ? *selectedFace_ : *tabFace_, tabW * static_cast<double>(i), 0);
        drawChild(*tabLabels_[i], tabW * static_cast<double>(i), (TAB_HEIGHT - tabLabels_[i]->height) / 2);
    }
    if (auto shown = selectedGroup()) {
        // A tab picked in the last update has a group that update did not place, so it is placed
        // here as well.
        shown->origin.set(worldX(), worldY() + TAB_HEIGHT);
        shown->scrollFactor = scrollFactor;
        if (cameras()) shown->setCameras(cameras());
        shown->draw();
    }
}

void FlxUITabMenu::destroy() {
    for (const auto& g : groups_) g->destroy();
    groups_.clear();
    FlxUIWidget::destroy();
}
