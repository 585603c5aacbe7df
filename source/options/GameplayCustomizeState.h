// The layout screen: a still preview of the default stage with the three characters and both receptor
// rows, over which the judgement sprite is dragged with the mouse to where songs show their ratings.
// The position goes into the save fields changedHit, changedHitX and changedHitY.
#pragma once

#include <memory>

#include "core/FlxTypedGroup.h"
#include "shell/MusicBeatState.h"

class Boyfriend;
class Character;
class FlxCamera;
class FlxObject;
class FlxSprite;
class FlxText;

class GameplayCustomizeState : public MusicBeatState {
public:
    explicit GameplayCustomizeState(std::shared_ptr<TransitionData> transIn = nullptr,
                                    std::shared_ptr<TransitionData> transOut = nullptr);

    double defaultX;  // the judgement sprite's default place (569, 310 at 1280 × 720)
    double defaultY;
    std::shared_ptr<FlxSprite> background, curt, front;
    std::shared_ptr<FlxSprite> sick;  // the judgement sprite being placed, drawn on camHUD
    std::shared_ptr<FlxText> text;
    std::shared_ptr<FlxSprite> blackBorder;
    std::shared_ptr<Boyfriend> bf;
    std::shared_ptr<Character> dad;
    std::shared_ptr<Character> gf;
    std::shared_ptr<FlxSprite> strumLine;
    std::shared_ptr<FlxTypedGroup<FlxSprite>> strumLineNotes;  // all eight receptors, the opponent's first
    std::shared_ptr<FlxTypedGroup<FlxSprite>> playerStrums;    // the player's four (not added to the screen)
    std::shared_ptr<FlxCamera> camHUD;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;
    void generateStaticArrows(int player);

private:
    void buildStage();
    void buildCharacters();
    void buildStrumLine();
    void buildInstructions();
    void dragJudgement();
    void storeJudgementPlace(double x, double y, bool changed);
    std::shared_ptr<FlxObject> camFollow_;
    bool dragging_ = false;  // a drag began over the judgement sprite and the button is still down
};
