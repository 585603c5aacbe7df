// The title screen: on the first visit of a run, a 16-beat intro of bitmap-font rows over black in
// time with the menu music, then the title picture (sliding background, bumping logo and character,
// press-enter prompt); later visits open on the picture at once. ACCEPT confirms, and two seconds
// later the optional version check runs and the main menu follows.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/FlxTypedGroup.h"
#include "shell/MusicBeatState.h"

class Alphabet;
class FlxSprite;
class FlxTimer;
class Http;
class Thread;

class TitleState : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;
    ~TitleState() override;

    static bool initialized;  // the first title of the run has set the transitions and started the music
    // The version file asked for after a confirm (https only); empty: no request. A build setting.
    static std::string versionCheckUrl;
    static double versionCheckTimeoutS;  // engine s the title waits for the version reply

    std::vector<std::string> curWacky;  // the intro text pair of this visit
    std::shared_ptr<FlxSprite> titleBG, logoBl, titleZarn, titleText, vesklogo, blackScreen;
    std::shared_ptr<FlxTypedGroup<FlxBasic>> credGroup;  // the intro layer: black backdrop and rows
    std::shared_ptr<FlxTypedGroup<Alphabet>> textGroup;  // the rows shown, in order (not drawn itself)
    bool transitioning = false;  // confirmed
    bool skippedIntro = false;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;
    void destroy() override;

    // data/introText.txt as pairs; a missing file gives one empty pair (traced).
    std::vector<std::vector<std::string>> getIntroTextShit() const;
    // One entry per line (split at line feeds only, so a carriage return stays), split at every "--".
    static std::vector<std::vector<std::string>> splitIntroText(const std::string& text);
    void startIntro();
    void skipIntro();
    void createCoolText(const std::vector<std::string>& texts);
    void createCoolTextVE(const std::vector<std::string>& texts);
    void addMoreText(const std::string& text);
    void deleteCoolText();

private:
    void addRow(const std::string& text, double y);
    void setDefaultTransitions();
    void confirm();
    void startVersionCheck();
    void pollVersionCheck();
    void stopVersionCheck();
    void toMainMenu();

    // The version request on its worker thread; the outcome is read on the main thread.
    struct VersionCheck {
        std::shared_ptr<Http> http;
        std::mutex mutex;
        std::optional<std::string> outcome;  // "" for a reply, else the error text
    };
    std::shared_ptr<VersionCheck> versionCheck_;
    std::shared_ptr<Thread> versionThread_;
    std::shared_ptr<FlxTimer> versionTimeout_;
};
