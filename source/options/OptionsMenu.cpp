// Options menu: the category and entry lists, the keys, the offset and the bottom line.
#include "options/OptionsMenu.h"

#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "input/FlxGamepad.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "menus/Alphabet.h"
#include "menus/MainMenuState.h"
#include "menus/MenuList.h"
#include "menus/MenuText.h"
#include "save/FlxSave.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/HelperFunctions.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "text/FlxText.h"

// Runs the options screen as a two-level list: category rows first, then the rows of the chosen
// category. The categories are built once with the menu, and a pointer to the chosen one stays
// valid because the vector holding them isn't resized here. Each frame the keys are read, a move
// goes through changeSelection, and LEFT and RIGHT go either to the selected value entry or to the
// global offset. The index, the listed rows and isCat must agree, so every switch of list is
// followed by changeSelection(0). Settings go straight to the save slot, and labels are worked out
// again after a press that reports a change.
std::weak_ptr<OptionsMenu> OptionsMenu::instance;

namespace {
// Fits entries whose only constructor argument is the help text. The key-binding entry takes the
// controls instead, so it calls Option::make directly and its description stays empty.
template <class T>
std::shared_ptr<Option> entry(std::string description) {
    return Option::make<T>(std::move(description));
}

// Each label is computed while its entry is made, so the settings the labels show must already be
// readable when the menu is constructed. Order matters: the index of a category or entry here is
// also its row number on screen.
std::vector<OptionCategory> buildCategories() {
    // Without a first player the key-binding entry is built with null controls.
    const auto player = PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
    return {
        OptionCategory("Gameplay",
                       {Option::make<DFJKOption>(player),
                        entry<DownscrollOption>("Toggle making the notes scroll down rather than up."),
                        entry<GhostTapOption>("Toggle counting pressing a directional input when no arrow is there as a miss."),
                        entry<JudgementOption>("Customize your Hit Timings. (LEFT or RIGHT)"),
                        entry<FPSCapOption>("Change your FPS Cap."),
                        entry<ScrollSpeedOption>("Change your scroll speed. (1 = Chart dependent)"),
                        entry<AccuracyDOption>(
                            "Change how accuracy is calculated. (Accurate = Simple, Complex = Milisecond Based)"),
                        entry<ResetButtonOption>("Toggle pressing R to gameover."),
                        entry<CustomizeGameplay>("Drag and drop gameplay modules to your prefered positions!")}),
        OptionCategory("Appearance",
                       {entry<DistractionsAndEffectsOption>("Toggle stage distractions that can hinder your gameplay."),
                        entry<CamZoomOption>("Toggle the camera zoom in-game."),
                        entry<StepManiaOption>("Sets the colors of the arrows depending on quantization instead of direction."),
                        entry<AccuracyOption>("Display accuracy information on the info bar."),
                        entry<SongPositionOption>("Show the song's current position as a scrolling bar."),
                        entry<NPSDisplayOption>("Shows your current Notes Per Second on the info bar."),
                        entry<RainbowFPSOption>("Make the FPS Counter flicker through rainbow colors."),
                        entry<CpuStrums>("Toggle the CPU's strumline lighting up when it hits a note.")}),
        OptionCategory("Misc",
                       {entry<FPSOption>("Toggle the FPS Counter"),
                        entry<FlashingLightsOption>("Toggle flashing lights that can cause epileptic seizures and strain."),
                        entry<WatermarkOption>("Enable and disable all watermarks from the engine."),
                        entry<AntialiasingOption>(
                            "Toggle antialiasing, improving graphics quality at a slight performance penalty."),
                        entry<MissSoundsOption>("Toggle miss sounds playing when you don't hit a note."),
                        entry<ScoreScreen>("Show the score screen after the end of a song"),
                        entry<ShowInput>("Display every single input on the score screen."),
                        entry<Optimization>("No characters or backgrounds. Just a usual rhythm game layout."),
                        entry<GraphicLoading>(
                            "On startup, cache every character. Significantly decrease load times. (HIGH MEMORY)"),
                        entry<BotPlay>("Showcase your charts and mods with autoplay.")}),
        OptionCategory("Saves and Data",
                       {entry<ReplayOption>("View saved song replays."),
                        entry<ResetScoreOption>("Reset your score on all songs and weeks. This is irreversible!"),
                        entry<LockWeeksOption>("Reset your story mode progress. This is irreversible!"),
                        entry<ResetSettings>("Reset ALL your settings. This is irreversible!")}),
    };
}
}  // namespace

OptionsMenu::OptionsMenu(std::shared_ptr<TransitionData> transIn, std::shared_ptr<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), options(buildCategories()) {}

// ---- Set-up ----

void OptionsMenu::create() {
    // shared_from_this needs a shared_ptr that already owns the menu, which a constructor can't
    // have yet, so the registration waits until create. The static pointer is weak and doesn't
    // keep a closed menu alive.
    instance = std::static_pointer_cast<OptionsMenu>(shared_from_this());

    add(background());

    grpControls = std::make_shared<FlxTypedGroup<Alphabet>>();
    add(grpControls);
    for (std::size_t i = 0; i < options.size(); ++i) addRow(options[i].getName(), static_cast<int>(i));

    // Stands in the bottom line until the first changeSelection replaces it with a real
    // description.
    currentDescription = "none";

    // The bottom line and its band start below the screen and spring up.
    const auto band = MenuText::slideIn(*this, bottomLine());
    // Must be set before any key is handled: changeSelection and handleKeys write to this text
    // without a null check.
    versionShit = band.text;
    blackBorder = band.border;

    MusicBeatState::create();
}

std::shared_ptr<FlxSprite> OptionsMenu::background() {
    auto menuBG = std::make_shared<FlxSprite>(0, 0, Paths::image("menuDesat"));
    // The unsigned literal is larger than a 32-bit int can hold; the cast keeps its bit pattern.
    menuBG->color = static_cast<int>(0xFFEA71FDu);
    // The order of these steps counts: scaling alone leaves the hitbox at the old size, and
    // centring works from the hitbox. The new width is cut to whole pixels, so 1286 gives 1414.6
    // and then 1414.
    menuBG->setGraphicSize(static_cast<int>(menuBG->width * 1.1));
    menuBG->updateHitbox();
    menuBG->screenCenter();
    menuBG->antialiasing = VeskEngineData::get<bool>("antialiasing");
    return menuBG;
}

// The index passed in is the row's place in the list, and refreshLabels relies on row i belonging
// to entry i.
void OptionsMenu::addRow(const std::string& text, int index) {
    grpControls->add(MenuList::boldRow(text, index));
}

// Rows taken off a list are destroyed with it.
void OptionsMenu::listCategories() {
    grpControls->forEach([](const std::shared_ptr<Alphabet>& row) { row->destroy(); });
    grpControls->clear();
    for (std::size_t i = 0; i < options.size(); ++i) addRow(options[i].getName(), static_cast<int>(i));
    // currentSelectedCat keeps pointing at the category just left; clearing isCat is what makes it
    // count as unselected.
    isCat = false;
    curSelected = 0;
}

// Takes a reference into the options vector and keeps its address, so a temporary or copied
// category must not be passed. The caller follows with changeSelection(0) to highlight the first
// row and load its description.
void OptionsMenu::listEntries(OptionCategory& category) {
    grpControls->forEach([](const std::shared_ptr<Alphabet>& row) { row->destroy(); });
    grpControls->clear();
    auto& entries = category.getOptions();
    for (std::size_t i = 0; i < entries.size(); ++i) addRow(entries[i]->getDisplay(), static_cast<int>(i));
    currentSelectedCat = &category;
    isCat = true;
    curSelected = 0;
}

// ---- Selection and the bottom line ----

Option* OptionsMenu::selectedEntry() const {
    // Both tests are needed: the pointer is null before the first category is opened, and isCat is
    // false after going back while the pointer is still set.
    if (!isCat || !currentSelectedCat) return nullptr;
    auto& entries = currentSelectedCat->getOptions();
    return curSelected >= 0 && curSelected < static_cast<int>(entries.size()) ? entries[curSelected].get() : nullptr;
}

// Decides two things that must match: what the bottom line shows and what LEFT and RIGHT change.
bool OptionsMenu::valueEntrySelected() const {
    const Option* selected = selectedEntry();
    return selected && selected->getAccept();
}

std::string OptionsMenu::bottomLine() const {
    // The value is fetched anew at each call, so the line follows a step made in the same frame.
    if (valueEntrySelected()) return selectedEntry()->getValue() + " - Description - " + currentDescription;
    // Repeated steps of 0.1 gather binary rounding in the stored offset (three from zero give
    // 0.30000000000000004), hence the truncation to two places before display.
    return "Offset (Left, Right, Shift for slow): " +
           Dyn::formatFloat(HelperFunctions::truncateFloat(VeskEngineData::get<double>("offset"), 2)) +
           " - Description - " + currentDescription;
}

// Moves the selection and wraps at both ends: with four categories, -1 from row 0 gives -1 and
// then 3, while +1 from row 3 gives 4 and then 0. A change of 0 moves nothing but brings the
// description, bottom line and highlight in step with a newly filled list.
void OptionsMenu::changeSelection(int change) {
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    const int rows = grpControls->length();
    curSelected += change;
    if (curSelected < 0) curSelected = rows - 1;
    if (curSelected >= rows) curSelected = 0;

    const Option* selected = selectedEntry();
    // No entry is selected while the categories are listed, so the prompt is shown there.
    currentDescription = selected ? selected->getDescription() : "Please select a category";
    versionShit->setText(bottomLine());

    MenuList::highlight(*grpControls, curSelected);
}

// ---- Frame loop ----

void OptionsMenu::update(double elapsed) {
    // The base update runs even when input is off, so only the keys stop while acceptInput is
    // false.
    MusicBeatState::update(elapsed);
    if (acceptInput) handleKeys();
    // Writes only when something changed since the last write.
    FlxG::save.flush();
}

void OptionsMenu::handleKeys() {
    const auto player = controls();
    if (player && player->BACK()) {
        if (!isCat) {
            FlxG::switchState(std::make_shared<MainMenuState>());
        } else {
            // Back inside a category returns to the category list; only a second press leaves for
            // the main menu.
            listCategories();
            changeSelection(0);
        }
    }

    if (const auto pad = FlxG::gamepads.lastActive()) {
        for (const auto& [button, step] : {std::pair{FlxGamepadInputID::DPAD_UP, -1}, {FlxGamepadInputID::DPAD_DOWN, 1}}) {
            if (!pad->justPressed(button)) continue;
            FlxG::sound.play(Paths::sound("scrollMenu"));
            changeSelection(step);
        }
    }
    if (FlxG::keys.justPressed(FlxKey::UP)) changeSelection(-1);
    if (FlxG::keys.justPressed(FlxKey::DOWN)) changeSelection(1);

    // Comes after the moves above, so an arrow pressed together with UP or DOWN acts on the newly
    // selected row.
    if (valueEntrySelected())
        stepValueEntry(*selectedEntry());
    else
        stepOffset();
    // Rewritten every frame because the steps above can change the value or offset without moving
    // the selection.
    versionShit->setText(bottomLine());

    // Clears the offset whichever row is selected, value entries included.
    if (player && player->RESET()) FlxG::save.set("offset", 0);
    if (player && player->ACCEPT()) {
        if (isCat)
            pressSelected();
        else
            listEntries(options[static_cast<std::size_t>(curSelected)]);
        // Runs after both branches: a new list needs its first row highlighted, and a pressed
        // entry may have had its row retyped.
        changeSelection(0);
    }
}

// Shift held: every frame while an arrow is held; otherwise once per press. Right acts before left.
void OptionsMenu::stepValueEntry(Option& entry) {
    const bool fast = FlxG::keys.pressed(FlxKey::SHIFT);
    const auto active = [fast](int key) { return fast ? FlxG::keys.pressed(key) : FlxG::keys.justPressed(key); };
    if (active(FlxKey::RIGHT)) entry.right();
    if (active(FlxKey::LEFT)) entry.left();
}

// At most one step a frame. Shift is the slow mode: once per press instead of every frame held.
void OptionsMenu::stepOffset() {
    const bool slow = FlxG::keys.pressed(FlxKey::SHIFT);
    const auto active = [slow](int key) { return slow ? FlxG::keys.justPressed(key) : FlxG::keys.pressed(key); };
    // Read once, so both branches step from the same stored value. Without Shift a held arrow adds
    // 0.1 ms each frame, which is about 6 ms after a second at 60 frames per second.
    const double offset = VeskEngineData::get<double>("offset");
    if (active(FlxKey::RIGHT))
        FlxG::save.set("offset", offset + OFFSET_STEP);
    else if (active(FlxKey::LEFT))
        FlxG::save.set("offset", offset - OFFSET_STEP);
}

void OptionsMenu::pressSelected() {
    Option* selected = selectedEntry();
    // An entry whose press returns false, such as the FPS cap, leaves the labels as they are.
    if (!selected || !selected->press()) return;
    trace(selected->getDisplay());
    refreshLabels();
}

// A press can change other entries' settings too (the settings reset): every label is worked out again
// and every row of the list shows its entry's label at once.
void OptionsMenu::refreshLabels() {
    for (auto& category : options)
        for (auto& option : category.getOptions()) option->display = option->updateDisplay();
    // The stored labels are already up to date here; without a listed category there are no entry
    // rows to retype.
    if (!isCat || !currentSelectedCat) return;
    auto& entries = currentSelectedCat->getOptions();
    int i = 0;
    grpControls->forEach([&](const std::shared_ptr<Alphabet>& row) {
        // Rows whose text already matches aren't retyped. The bound check keeps the index inside
        // the entries should the group hold more rows than the category.
        if (i < static_cast<int>(entries.size()) && row->text != entries[i]->getDisplay())
            row->reType(entries[i]->getDisplay());
        ++i;
    });
}
