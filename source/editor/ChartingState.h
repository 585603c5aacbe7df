// The chart editor: a scrolling grid of eight lanes over the song's time, note and sustain sprites,
// section and tempo-event lines, playback of the song's tracks, autosave into the save slot, saving
// through a chooser that runs beside the game, and the Song/Section/Note/Assets and Options/Events panels.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/WindowedGroup.h"
#include "reflect/Value.h"
#include "rhythm/Note.h"
#include "shell/MusicBeatState.h"

class FileReference;
class FlxObject;
class FlxSound;
class FlxSprite;
class FlxText;
class FlxUICheckBox;
class FlxUIDropDownMenu;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
class FlxUI;
class HealthIcon;
class SectionRender;

class ChartingState : public MusicBeatState {
public:
    // Kept from one visit to the next.
    static Value _song;                // the chart being edited (the "song" object)
    static int lastSection;            // section index remembered when leaving with ENTER
    static double lengthInBeats;       // the last whole beat that starts within the instrumental
    static double lengthInSteps;       // 4 × lengthInBeats
    static std::shared_ptr<HealthIcon> leftIcon, rightIcon;
    static inline const std::string latestChartVersion = "2";

    static constexpr int GRID_SIZE = 40;  // px, a lane's width and a cell's height

    ChartingState();
    ~ChartingState() override;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void getEvent(const std::string& name, const std::shared_ptr<FlxBasic>& sender, const nlohmann::ordered_json& data,
                  const std::vector<nlohmann::ordered_json>& params = {}) override;

    // --- Grid, coordinates and drawing
    static double getYfromStrum(double strumTime) { return strumTime; }  // px at zoom 1 per ms
    static double getStrumTime(double y) { return y; }
    void updateGrid();
    void regenerateLines();
    void resizeEverything();
    void updateHeads();

    // --- Editing
    Value* getSectionByTime(double ms, bool setCurrent = false);
    int sectionIndexAt(double ms) const;  // −1 when no section covers the time
    void addNote(const std::shared_ptr<Note>& note = nullptr);
    void deleteNote(const std::shared_ptr<Note>& note);
    void selectNote(const std::shared_ptr<Note>& note);
    void changeNoteSustain(double changeMs);
    void addSection(int lengthInSteps = 16);
    Value newSection(int lengthInSteps = 16, bool mustHitSection = false, bool altAnim = true) const;
    void copySection(int sectionsBack = 1);
    void clearSection();
    void shiftNotes(int measures = 0, int steps = 0, int ms = 0);
    void recalculateAllSectionTimes();
    static Value* containsName(const std::string& name, Value& events);
    void updateNoteUI();
    void updateSectionUI();
    void swapSection();
    void setCameraPointsToPlayer(bool player);

    // --- Files
    void loadSong(const std::string& songName);
    void saveLevel();
    void autosaveSong();
    void loadAutosave();
    void loadJson(const std::string& songName);
    // The chart as it leaves the editor: padding sections beyond the count at opening left out.
    Value chartToKeep() const;

    // --- Timing segments from the chart's "BPM Change" events (sorted by position, stable), opened by
    // one at beat 0 from the chart's bpm when no event stands there.
    void rebuildTimings();

    // lengthInBeats and lengthInSteps from the instrumental's length on the timing segments.
    void measureSongLength();
    // Tiles for a grid of that height (px): the song's plus 1920 beyond it.
    static int tileCount(double targetHeight);

    // --- Events panel buttons: save, add and remove rebuild the segments, section times and lines.
    void saveEvent();
    void addEvent();
    void removeEvent();
    void updateEventPosition();

    // --- Leaving
    void playHere();
    void leaveForGameplay();

    // State (public for the tests and the panels' callbacks).
    bool playClaps = false;
    int snap = 16;
    std::map<int, int> deezNuts;  // snap -> divisions of one beat
    std::shared_ptr<FlxUITabMenu> UI_box, UI_options;
    double zoomFactor = 1.0;  // px per ms
    int curSection = 0;
    std::shared_ptr<FlxText> bpmTxt, snapText, messageText;
    std::shared_ptr<FlxSprite> strumLine, dummyArrow, gridBG, gridBlackLine;
    std::shared_ptr<WindowedGroup<Note>> curRenderedNotes;
    std::shared_ptr<WindowedGroup<FlxSprite>> curRenderedSustains;
    std::shared_ptr<WindowedGroup<SectionRender>> sectionRenderes;
    std::shared_ptr<WindowedGroup<FlxSprite>> sectionIcons;
    std::shared_ptr<WindowedGroup<FlxSprite>> lines;
    std::shared_ptr<WindowedGroup<FlxText>> texts;
    std::shared_ptr<FlxUIInputText> typingShit;
    // The selected entry inside a section's sectionNotes, or null; held as indices so a list that grows
    // never leaves it dangling.
    Value* curSelectedNote();
    void selectEntry(int section, int index) { selSection_ = section, selIndex_ = index; }
    double tempBpm = 0;
    std::shared_ptr<FlxSound> vocals;
    int height = 0;  // px, top of the last tile
    std::shared_ptr<Note> lastNote;
    std::vector<Note*> claps;
    std::shared_ptr<FlxObject> camFollow;
    std::shared_ptr<FlxUICheckBox> check_mustHitSection, check_altAnim, check_mute;
    std::shared_ptr<FlxUIDropDownMenu> listOfEvents, eventTypeList;
    std::shared_ptr<FlxUIInputText> eventName, eventValue, eventPos;
    std::string currentSelectedEventName, savedType, savedValue;
    double currentEventPosition = 0;  // beats
    std::vector<std::shared_ptr<FlxUIInputText>> Typeables;
    std::shared_ptr<FlxUINumericStepper> stepperSusLength, stepperBpm, stepperSpeed, stepperVocalVol, stepperInstVol;
    std::shared_ptr<FlxUINumericStepper> stepperShiftSection, stepperShiftStep, stepperShiftMs, stepperCopy;
    bool defaultSnap = true, doSnapShit = false;
    double currentBPM = 0;
    int lastUpdatedSection = -1;  // index of the section at the playback position, −1 before the first
    std::shared_ptr<FileReference> _file;
    double instrumentalLengthMs = 0;

    // Shows a message over the grid for a few seconds.
    void showMessage(const std::string& text);

private:
    // Set-up.
    void addGrid(double divisions = 1);
    void buildTiles(double targetHeight);
    void addSongUI();
    void addAssetsUI();
    void addSectionUI();
    void addNoteUI();
    void addOptionsUI();
    void addEventsUI();
    std::shared_ptr<FlxSprite> sectionIcon(bool mustHit, double y);

    // Frame loop.
    bool keyboardFree() const;
    void handleWheel();
    void followPlayback();
    void handleNoteKeys();
    void playHitSounds();
    void handleClick();
    void moveCursor();
    void handleCommands(double elapsed);
    std::pair<std::size_t, std::size_t> notesOnStrumLine() const;
    std::vector<std::shared_ptr<Note>> notesUnderMouse() const;
    static std::shared_ptr<Note> detachedCopy(const Note& note);
    void pauseTracks();
    void setTrackTime(double ms);
    double musicTime() const;

    // Events panel.
    void loadEventIntoPanel(const Value& event);
    void refreshEventList(const std::string& selectedName);
    void renameEvent(const std::string& newName);
    void afterEventsChanged();

    // Files.
    void onSaveFinished(const std::string& outcome);

    std::shared_ptr<Note> takePooledNote(double strumTime, int lane);
    std::vector<std::shared_ptr<Note>> notePool_[4];  // by lane within its side
    std::vector<std::shared_ptr<FlxSprite>> barPool_;
    std::shared_ptr<HealthIcon> iconProto_[2];  // the player's and the opponent's section head
    std::size_t openedSectionCount_ = 0;  // sections of the chart at opening
    double messageTimeLeft_ = 0;          // s
    bool leaving_ = false;
    std::string pendingSaveText_;   // the text being saved, for the fallback file
    bool pendingFileDrop_ = false;  // the finished save dialog goes at the next frame
    int selSection_ = -1, selIndex_ = -1;
};
