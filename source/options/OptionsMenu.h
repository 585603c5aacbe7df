// The options menu: the four category rows, then the rows of the chosen category's entries, with the
// bottom line showing the selected value or the global note offset. LEFT and RIGHT move the offset
// wherever no value entry is selected. The save slot is flushed every frame the menu runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FlxTypedGroup.h"
#include "options/Options.h"
#include "shell/MusicBeatState.h"

class Alphabet;
class FlxSprite;
class FlxText;

class OptionsMenu : public MusicBeatState {
public:
    explicit OptionsMenu(std::shared_ptr<TransitionData> transIn = nullptr,
                         std::shared_ptr<TransitionData> transOut = nullptr);

    static std::weak_ptr<OptionsMenu> instance;  // the menu last created (the key-binding entry opens over it)
    static constexpr double OFFSET_STEP = 0.1;   // ms

    int curSelected = 0;
    std::vector<OptionCategory> options;
    bool acceptInput = true;  // false while the key-binding overlay is open
    std::string currentDescription;
    std::shared_ptr<FlxTypedGroup<Alphabet>> grpControls;
    OptionCategory* currentSelectedCat = nullptr;
    std::shared_ptr<FlxSprite> blackBorder;
    std::shared_ptr<FlxText> versionShit;  // the bottom line
    bool isCat = false;                    // a category's entries are listed

    void create() override;
    void update(double elapsed) override;
    void changeSelection(int change = 0);

    // The options screens' background: the desaturated menu picture tinted violet, a tenth larger, centred.
    static std::shared_ptr<FlxSprite> background();

private:
    Option* selectedEntry() const;     // null while the categories are listed
    bool valueEntrySelected() const;
    void listCategories();
    void listEntries(OptionCategory& category);
    void addRow(const std::string& text, int index);
    void handleKeys();
    void stepValueEntry(Option& entry);
    void stepOffset();
    void pressSelected();
    void refreshLabels();
    std::string bottomLine() const;
};
