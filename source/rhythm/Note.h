// A scrolling note or one segment of a sustain trail: its skin, quantization colour, trail shape and
// the hit-window flags the gameplay screen's input and miss logic read. Its owner moves it along the lane.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "display/FlxSprite.h"

class Note : public FlxSprite {
public:
    static constexpr double swagWidth = 112;  // px, one lane; a note's x is 50 + swagWidth × lane
    static constexpr int PURP_NOTE = 0;
    static constexpr int BLUE_NOTE = 1;
    static constexpr int GREEN_NOTE = 2;
    static constexpr int RED_NOTE = 3;

    double strumTime = 0;   // ms of song time, compared with Conductor::songPosition; never below 0
    double baseStrum = 0;
    double rStrumTime = 0;  // ms of chart time (offsets removed); drives the quantization colour
    bool mustPress = false;
    int noteData = 0;       // lane 0..3
    int rawNoteData = 0;    // chart lane 0..7 (chart editor)
    bool canBeHit = false;
    bool tooLate = false;
    bool wasGoodHit = false;
    bool modifiedByLua = false;
    double sustainLength = 0;  // ms, on a head note
    bool isSustainNote = false;
    int originColor = 0;       // colour index 0..3 of the arrow shown
    int noteSection = 0;
    std::shared_ptr<FlxSprite> noteCharterObject;
    double noteScore = 1;
    int noteYOff = 0;          // px, vertical correction of a sustain segment
    std::string rating = "shit";
    double modAngle = 0;       // degrees, from the lane's receptor
    double localAngle = 0;     // degrees, the note's own turn (quantized arrows)
    std::array<std::string, 4> dataColor{"purple", "blue", "green", "red"};
    std::array<int, 8> quantityColor{RED_NOTE, 2, BLUE_NOTE, 2, PURP_NOTE, 2, BLUE_NOTE, 2};
    std::array<int, 4> arrowAngles{180, 90, 270, 0};
    bool isParent = false;
    std::weak_ptr<Note> parent;  // head of this segment's chain
    int spotInLine = 0;
    bool sustainActive = true;
    std::vector<std::weak_ptr<Note>> children;  // a head's sustain segments (held by the owner)

    Note(double strumTime, int noteData, std::shared_ptr<Note> previous = nullptr, bool sustainNote = false,
         bool inCharter = false);

    ~Note() override;

    // The note built before this one; the first note of a chart is its own previous note. Never null.
    Note& prevNote() { return prevNote_ ? *prevNote_ : *this; }
    const Note& prevNote() const { return prevNote_ ? *prevNote_ : *this; }

    void update(double elapsed) override;

    // The hit window at song position posMs (ms): a player note can be hit inside it, and is too late
    // once its late edge has passed. update() sets canBeHit and tooLate from these at the song position.
    bool inHitWindowAt(double posMs) const;
    bool lateAt(double posMs) const;

    // px of a hold body at the current step length and scroll speed (chart speed while the setting is 1).
    static double holdHeight();

private:
    // Holds the chain of earlier notes alive; null for the first note (a pointer to itself would keep it
    // alive forever), which is why it is read through prevNote() only.
    std::shared_ptr<Note> prevNote_;

    void loadSkin(bool inCharter);
    void loadAtlasSkin(const std::string& atlasKey);
    void loadPixelSkin();
    void quantize();
    void shapeSustain(bool inCharter);
    const std::string& colorName(int index) const { return dataColor[static_cast<std::size_t>(index & 3)]; }
};
