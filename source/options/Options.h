// The options menu's entries: the Option protocol every row follows, the categories that group them,
// and the 31 entries themselves. Entries keep no copy of a setting: each operation reads the save slot.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Controls;

class Option {
public:
    virtual ~Option() = default;

    std::string description;   // help text of the menu's bottom line
    std::string display;       // the row's label
    bool acceptValues = false; // a value entry: LEFT and RIGHT step it, its getValue shows on the bottom line

    // The base bodies throw std::logic_error("stub!"); the menu calls only what an entry overrides.
    virtual std::string getValue();
    virtual bool press();  // true: the label changed and the row is drawn again
    virtual std::string updateDisplay();
    virtual bool left();
    virtual bool right();

    bool getAccept() const { return acceptValues; }
    const std::string& getDisplay() const { return display; }
    const std::string& getDescription() const { return description; }

    // An entry with its label already computed (a base constructor cannot reach the override).
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto entry = std::make_shared<T>(std::forward<Args>(args)...);
        entry->display = entry->updateDisplay();
        return entry;
    }

protected:
    explicit Option(std::string description_ = "") : description(std::move(description_)) {}
};

class OptionCategory {
public:
    OptionCategory(std::string name, std::vector<std::shared_ptr<Option>> options)
        : _options(std::move(options)), _name(std::move(name)) {}

    std::vector<std::shared_ptr<Option>> _options;
    std::string _name = "New Category";

    const std::string& getName() const { return _name; }
    std::vector<std::shared_ptr<Option>>& getOptions() { return _options; }
};

// ---- Shapes shared by many entries ----

// Flips one Bool setting; the row names the state (a whole text for each state).
class ToggleOption : public Option {
public:
    bool press() override;
    std::string updateDisplay() override;

protected:
    ToggleOption(std::string description, std::string field, std::string onText, std::string offText)
        : Option(std::move(description)), field_(std::move(field)), on_(std::move(onText)), off_(std::move(offText)) {}
    virtual bool state() const;
    virtual void setState(bool on);
    virtual void afterToggle() {}  // what an entry does beyond storing the new state

    std::string field_, on_, off_;
};

// A destructive entry: the first press arms it (the row asks for confirmation), the second acts.
class ConfirmOption : public Option {
public:
    bool confirm = false;
    bool press() override;
    std::string updateDisplay() override { return confirm ? armed_ : unarmed_; }

protected:
    ConfirmOption(std::string description, std::string unarmed, std::string armed)
        : Option(std::move(description)), unarmed_(std::move(unarmed)), armed_(std::move(armed)) {}
    virtual void act() = 0;  // the reset itself, ending with its trace

    std::string unarmed_, armed_;
};

// ---- Gameplay ----

class DFJKOption : public Option {
public:
    explicit DFJKOption(std::shared_ptr<Controls> controls_) : controls(std::move(controls_)) {}
    std::shared_ptr<Controls> controls;
    bool press() override;  // opens the key-binding overlay over the running options menu
    std::string updateDisplay() override { return "Key Bindings"; }
};

class DownscrollOption : public ToggleOption {
public:
    explicit DownscrollOption(std::string d) : ToggleOption(std::move(d), "downscroll", "Downscroll", "Upscroll") {}
};

class GhostTapOption : public ToggleOption {
public:
    explicit GhostTapOption(std::string d) : ToggleOption(std::move(d), "ghost", "Ghost Tapping", "No Ghost Tapping") {}
};

// Safe frames, the width of the hit window: 1..20. (The gameplay screen's Judgement class judges hits.)
class JudgementOption : public Option {
public:
    explicit JudgementOption(std::string d) : Option(std::move(d)) { acceptValues = true; }
    std::string getValue() override;
    bool press() override { return true; }
    std::string updateDisplay() override { return "Safe Frames"; }
    bool left() override;
    bool right() override;

private:
    static void store(int safeFrames);
};

// The frame-rate cap, stepped by 10 within 60..290.
class FPSCapOption : public Option {
public:
    static constexpr double STEP = 10;  // frames per second
    explicit FPSCapOption(std::string d) : Option(std::move(d)) { acceptValues = true; }
    std::string getValue() override;
    bool press() override { return false; }
    std::string updateDisplay() override { return "FPS Cap"; }
    bool left() override { return step(-STEP); }
    bool right() override { return step(STEP); }

private:
    static bool step(double change);
};

// The note scroll speed, stepped by 0.1 within 1..4 (1 means the chart's own speed).
class ScrollSpeedOption : public Option {
public:
    explicit ScrollSpeedOption(std::string d) : Option(std::move(d)) { acceptValues = true; }
    std::string getValue() override;
    bool press() override { return false; }
    std::string updateDisplay() override { return "Scroll Speed"; }
    bool left() override { return step(-0.1); }
    bool right() override { return step(0.1); }

private:
    static bool step(double change);
};

class AccuracyDOption : public Option {
public:
    explicit AccuracyDOption(std::string d) : Option(std::move(d)) {}
    bool press() override;
    std::string updateDisplay() override;
};

class ResetButtonOption : public ToggleOption {
public:
    explicit ResetButtonOption(std::string d)
        : ToggleOption(std::move(d), "resetButton", "Reset Button on", "Reset Button off") {}
};

class CustomizeGameplay : public Option {
public:
    explicit CustomizeGameplay(std::string d) : Option(std::move(d)) {}
    bool press() override;  // leaves for the layout screen
    std::string updateDisplay() override { return "Customize Gameplay"; }
};

// ---- Appearance ----

class DistractionsAndEffectsOption : public ToggleOption {
public:
    explicit DistractionsAndEffectsOption(std::string d)
        : ToggleOption(std::move(d), "distractions", "Distractions on", "Distractions off") {}
};

class CamZoomOption : public ToggleOption {
public:
    explicit CamZoomOption(std::string d) : ToggleOption(std::move(d), "camzoom", "Camera Zoom on", "Camera Zoom off") {}
};

class StepManiaOption : public ToggleOption {
public:
    explicit StepManiaOption(std::string d)
        : ToggleOption(std::move(d), "stepMania", "Colors by quantization on", "Colors by quantization off") {}
};

class AccuracyOption : public ToggleOption {
public:
    explicit AccuracyOption(std::string d)
        : ToggleOption(std::move(d), "accuracyDisplay", "Accuracy on", "Accuracy off") {}
};

class SongPositionOption : public ToggleOption {
public:
    explicit SongPositionOption(std::string d)
        : ToggleOption(std::move(d), "songPosition", "Song Position on", "Song Position off") {}
};

class NPSDisplayOption : public ToggleOption {
public:
    explicit NPSDisplayOption(std::string d)
        : ToggleOption(std::move(d), "npsDisplay", "NPS Display on", "NPS Display off") {}
};

// Also turns the counter's text white: the rainbow leaves it white when switched off.
class RainbowFPSOption : public ToggleOption {
public:
    explicit RainbowFPSOption(std::string d) : ToggleOption(std::move(d), "fpsRain", "FPS Rainbow on", "FPS Rainbow off") {}

protected:
    void afterToggle() override;
};

class CpuStrums : public ToggleOption {
public:
    explicit CpuStrums(std::string d)
        : ToggleOption(std::move(d), "cpuStrums", "Light CPU Strums", "CPU Strums stay static") {}
};

// ---- Misc ----

// Also shows or hides the frame-rate counter at once.
class FPSOption : public ToggleOption {
public:
    explicit FPSOption(std::string d) : ToggleOption(std::move(d), "fps", "FPS Counter on", "FPS Counter off") {}

protected:
    void afterToggle() override;
};

class FlashingLightsOption : public ToggleOption {
public:
    explicit FlashingLightsOption(std::string d)
        : ToggleOption(std::move(d), "flashing", "Flashing Lights on", "Flashing Lights off") {}
};

// Its state is Main::watermarks; the save field "watermark" keeps a copy for the next launch.
class WatermarkOption : public ToggleOption {
public:
    explicit WatermarkOption(std::string d) : ToggleOption(std::move(d), "watermark", "Watermarks on", "Watermarks off") {}

protected:
    bool state() const override;
    void setState(bool on) override;
};

class AntialiasingOption : public ToggleOption {
public:
    explicit AntialiasingOption(std::string d)
        : ToggleOption(std::move(d), "antialiasing", "Antialiasing on", "Antialiasing off") {}
};

class MissSoundsOption : public ToggleOption {
public:
    explicit MissSoundsOption(std::string d)
        : ToggleOption(std::move(d), "missSounds", "Miss Sounds on", "Miss Sounds off") {}
};

class ScoreScreen : public ToggleOption {
public:
    explicit ScoreScreen(std::string d)
        : ToggleOption(std::move(d), "scoreScreen", "Show Score Screen", "No Score Screen") {}
};

class ShowInput : public ToggleOption {
public:
    explicit ShowInput(std::string d)
        : ToggleOption(std::move(d), "inputShow", "Extended Score Info", "Minimalized Info") {}
};

class Optimization : public ToggleOption {
public:
    explicit Optimization(std::string d)
        : ToggleOption(std::move(d), "optimize", "Optimization ON", "Optimization OFF") {}
};

class GraphicLoading : public ToggleOption {
public:
    explicit GraphicLoading(std::string d)
        : ToggleOption(std::move(d), "cacheImages", "Preload Characters", "Do not Preload Characters") {}
};

// Also traces its new state.
class BotPlay : public ToggleOption {
public:
    explicit BotPlay(std::string d) : ToggleOption(std::move(d), "botplay", "BotPlay on", "BotPlay off") {}

protected:
    void afterToggle() override;
};

// ---- Saves and Data ----

class ReplayOption : public Option {
public:
    explicit ReplayOption(std::string d) : Option(std::move(d)) {}
    bool press() override;  // leaves for the replay loader
    std::string updateDisplay() override { return "Load replays"; }
};

class ResetScoreOption : public ConfirmOption {
public:
    explicit ResetScoreOption(std::string d) : ConfirmOption(std::move(d), "Reset Score", "Confirm Score Reset") {}

protected:
    void act() override;
};

class LockWeeksOption : public ConfirmOption {
public:
    explicit LockWeeksOption(std::string d)
        : ConfirmOption(std::move(d), "Reset Story Progress", "Confirm Story Reset") {}

protected:
    void act() override;
};

// Every setting back to its default; key bindings, scores and the chart autosave stay.
class ResetSettings : public ConfirmOption {
public:
    explicit ResetSettings(std::string d) : ConfirmOption(std::move(d), "Reset Settings", "Confirm Settings Reset") {}

protected:
    void act() override;
};
