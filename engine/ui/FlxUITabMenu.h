// A row of tab buttons over one content area; the group whose name matches the selected tab is the
// only one shown and updated. The first tab is selected at creation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/FlxUI.h"
#include "ui/FlxUIWidget.h"

struct FlxUITab {
    std::string name;
    std::string label;
};

class FlxUITabMenu : public FlxUIWidget {
public:
    static constexpr int TAB_HEIGHT = 20;  // px
    static constexpr int TAB_WIDTH = 80;   // px, without stretching

    explicit FlxUITabMenu(std::shared_ptr<FlxSprite> backSprite = nullptr, std::vector<FlxUITab> tabs = {},
                          bool stretchTabs = false);

    void addGroup(std::shared_ptr<FlxUI> group);
    void resize(double width, double height);
    int selected_tab() const { return selected_; }
    void set_selected_tab(int index);  // clamped to the tabs
    const std::vector<FlxUITab>& tabs() const { return tabs_; }
    std::shared_ptr<FlxUI> group(const std::string& name) const;

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

private:
    double tabWidth() const;
    std::shared_ptr<FlxUI> selectedGroup() const;
    void layoutBack();

    std::vector<FlxUITab> tabs_;
    bool stretch_;
    int selected_ = 0;
    std::vector<std::shared_ptr<FlxUI>> groups_;
    std::shared_ptr<FlxSprite> back_, tabFace_, selectedFace_;
    std::vector<std::shared_ptr<FlxText>> tabLabels_;
    bool ownBack_;
};
