// The stage's own beat effects and moving props: crowds that bop, the city's window lights and passing
// train ("philly"), the speeding car ("limo") and the lightning ("halloween"). Distractions off stills them.
#pragma once

class PlayState;
class SongPreload;

class StageEffects {
public:
    explicit StageEffects(PlayState& play) : play_(play) {}

    // The sounds the stage's effects play mid-song (thunder, the passing car), for the song's loaders.
    void listAssets(SongPreload& preload) const;
    // The beat effects of PlayState::curStage, then the lightning's chance, for the current beat.
    void beatHit();
    // The train moves at most 24 times a second while a run is under way (frame loop).
    void updateTrain(double elapsedS);

    void lightningStrikeShit();
    void fastCarDrive();
    void resetFastCar();
    void trainStart();
    void updateTrainPos();
    void trainReset();

    static constexpr double trainStepS = 1.0 / 24;
    static constexpr double trainMovesAtMs = 4700;  // position of the train sound when the train appears

private:
    void bopCrowds();
    void phillyBeat();
    void limoBeat();

    PlayState& play_;
};
