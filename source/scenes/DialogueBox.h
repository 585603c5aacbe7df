// The conversation before a story song: a tinted backdrop, the speech box, two speaker portraits and
// a typed line with its shadow. Each line's speaker code picks the portrait, its mood and the typing
// blip; ACCEPT moves on one line, and after the last the box fades out and calls finishThing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/FlxTypedSpriteGroup.h"

class FlxSound;
class FlxText;
class FlxTypeText;

class DialogueBox : public FlxTypedSpriteGroup<FlxSprite> {
public:
    // talkingRight has no effect. An empty list is shown as one empty line.
    DialogueBox(bool talkingRight = true, std::vector<std::string> dialogueList = {});

    std::shared_ptr<FlxSprite> bgFade;       // full-screen tinted backdrop
    std::shared_ptr<FlxSprite> box;          // speech box of the pixel skin
    std::shared_ptr<FlxSprite> spacebox;     // speech box of the space skin
    std::shared_ptr<FlxSprite> portraitLeft;
    std::shared_ptr<FlxSprite> portraitRight;
    std::shared_ptr<FlxSprite> handSelect;   // cursor of the pixel skin
    std::shared_ptr<FlxSprite> arrowSelect;  // cursor of the space skin
    std::shared_ptr<FlxText> dropText;       // shadow: copies the typed text every frame
    std::shared_ptr<FlxTypeText> swagDialogue;

    std::vector<std::string> dialogueList;   // lines still to show, the one on screen first
    std::optional<std::string> curCharacter = std::string();  // code of the line on screen; none without one

    // Typing blips (sounds/Textsounds/<name>); filled for the space skin only.
    std::string znormTextsound, zmadTextsound, acnormTextsound, acyellTextsound, bfTextsound, accrTextsound;

    std::function<void()> finishThing;  // called once, 1.2 s after the last line is dismissed

    bool dialogueOpened = false;   // the speech box's opening animation has ended
    bool dialogueStarted = false;  // the first line has started; ACCEPT counts from then on
    bool isEnding = false;

    void update(double elapsed) override;
    void destroy() override;

    // A dialogue line's speaker code and text: ":z1:Hi: there" -> "z1", "Hi: there".
    struct Line {
        std::optional<std::string> speaker;  // none for a line without a colon
        std::string text;
    };
    static Line splitLine(const std::string& line);

    enum class Skin { Pixel, Space, None };
    // Image ids the box for that chart name draws, so they can be decoded before it is built.
    static std::vector<std::string> pictures(const std::string& song);
    static std::vector<std::string> sounds(const std::string& song);  // the same for its music and sounds
    Skin skin() const { return skin_; }
    const std::string& song() const { return song_; }  // lower-case chart name the skin was chosen by

private:
    void startDialogue();
    void cleanDialog();
    void applySpeaker();
    void setBlip(const std::string& name);
    void beginEnding();
    void finish();

    void buildPixelPortraits(const std::string& leftAtlas, const std::string& rightAtlas);
    void buildSpacePortraits(const std::string& leftAtlas, const std::string& rightAtlas);
    void buildTexts(const std::string& blip);

    Skin skin_ = Skin::None;
    std::string song_;
    std::shared_ptr<FlxSound> blip_;  // the typing sound this box loaded last
};
