// The results screen's timing graph on the display list: every judged note by its timing error
// (ms) against the song time, over lines at the judgement windows, with the early and late limits
// as labels; with the save field "inputShow" also every recorded key press.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flash/Shape.h"
#include "flash/Sprite.h"
#include "flash/TextField.h"

class HitGraph : public Sprite {
public:
    struct Point {
        double error;       // ms, late positive
        std::string judge;  // "sick", "good", "bad", "shit", "miss"; anything else plots white
        double time;        // ms, song position of the note
    };

    // Builds the labels and axes; the safe zone comes from the replay in PlayState::rep.
    static std::shared_ptr<HitGraph> create(int X, int Y, int Width, int Height);

    double minValue;              // ms, -(safe zone + 95)
    double maxValue;              // ms, safe zone + 95
    bool showInput;               // also plot the analysis' key presses
    std::uint32_t graphColor = 0;  // RGB of every outline
    std::vector<Point> history;   // in the order added
    std::shared_ptr<Shape> _axis;
    int _width;   // px of the plot
    int _height;  // px of the plot

    void addToHistory(double diff, const std::string& judge, double time);
    void update() { drawGraph(); }  // redraws the plot
    void drawGraph();
    void drawAxes();
    void drawJudgementLine(double ms);
    // Song time (ms) to a plot x: the share of the song's length across the drawing's current width.
    double fitX(double x) const;

    static std::shared_ptr<TextField> createTextField(double X = 0, double Y = 0, std::uint32_t Color = 0xFFFFFFFF,
                                                      int Size = 12);
    static std::shared_ptr<TextField> initTextField(std::shared_ptr<TextField> tf, double X = 0, double Y = 0,
                                                    std::uint32_t Color = 0xFFFFFFFF, int Size = 12);

    HitGraph(int X, int Y, int Width, int Height);  // use create(): children need a shared owner

private:
    double range() const;   // ms from the lowest to the highest plotted value
    double songLength() const;  // ms the x axis spans
    double safeZone_;       // ms, of the replay being shown
    double timeScale_;      // safe zone / 166: scales the fixed judgement windows
};
