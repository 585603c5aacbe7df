// A drop-down list: the header shows selectedLabel; a click opens the list over the other widgets (moved
// up when it would run past the game screen's bottom); choosing an item sets selectedId and
// selectedLabel, closes the list and calls callback(id).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/FlxUIWidget.h"
#include "ui/StrNameLabel.h"

class FlxUIDropDownMenu : public FlxUIWidget {
public:
    static constexpr int WIDTH = 120, ROW = 20;  // px

    FlxUIDropDownMenu(double x, double y, std::vector<StrNameLabel> items,
                      std::function<void(const std::string& id)> callback = {});

    // Ids "0", "1"... with useIndexId, else the texts themselves; the labels are the texts.
    static std::vector<StrNameLabel> makeStrIdLabelArray(const std::vector<std::string>& texts,
                                                         bool useIndexId = false);

    std::function<void(const std::string& id)> callback;
    const std::string& selectedId() const { return selectedId_; }
    const std::string& selectedLabel() const { return selectedLabel_; }
    // Selects the first item with that label; a label not in the list is only shown.
    void setSelectedLabel(const std::string& label);
    void setData(std::vector<StrNameLabel> items);
    const std::vector<StrNameLabel>& items() const { return items_; }
    bool isOpen() const { return open_; }

    ~FlxUIDropDownMenu() override;

    bool hasOverlay() const override { return open_; }
    bool pointerOnOverlay() const override;
    void drawOverlay() override;
    void update(double elapsed) override;
    void draw() override;

private:
    void choose(std::size_t index);
    void setOpen(bool open);
    double rowY(std::size_t index) const;  // local px of a list row
    FlxText& rowLabel(std::size_t index);

    std::vector<StrNameLabel> items_;
    std::string selectedId_, selectedLabel_;
    bool open_ = false;
    std::shared_ptr<FlxSprite> header_, row_, arrow_;
    std::shared_ptr<FlxText> headerLabel_;
    std::vector<std::shared_ptr<FlxText>> rowLabels_;  // made when the list first opens
};
