// Labels, axes, judgement lines and points of the timing graph.
#include "scenes/HitGraph.h"

#include <algorithm>
#include <cmath>

#include "core/FlxG.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"
#include "settings/VeskEngineData.h"
#include "sound/FlxSoundFrontEnd.h"

namespace {
// Draws a scatter plot of timing errors with plain vector calls. The axes live in the child shape
// _axis and the labels in text fields, while judgement lines, key presses and notes go into the
// graph's own graphics; drawGraph() can therefore clear and redraw the data without touching the
// rest. Points collected by addToHistory() appear only at the next drawGraph(). Vertical positions
// share one scale from minValue to maxValue, and horizontal ones go through fitX().
constexpr std::uint32_t axisColor = 0xFFFFFF;
constexpr double axisAlpha = 0.5;
constexpr const char* labelFont = "assets/fonts/vcr.ttf";

// The eight judgement lines, in drawing order: window (ms, at 10 safe frames) and fill colour.
struct JudgementLine {
    double ms;
    std::uint32_t color;
};
constexpr JudgementLine judgementLines[] = {{45, 0x00FF00},  {90, 0xFF0000},  {135, 0x8B0000},  {166, 0x580000},
                                            {-45, 0x00FF00}, {-90, 0xFF0000}, {-135, 0x8B0000}, {-166, 0x580000}};

std::uint32_t judgementColor(const std::string& judge) {
    if (judge == "sick") return 0x00FFFF;
    if (judge == "good") return 0x00FF00;
    if (judge == "bad") return 0xFF0000;
    if (judge == "shit") return 0x8B0000;
    if (judge == "miss") return 0x580000;
    return 0xFFFFFF;
}


// The key presses of the replay's analysis (an empty list when there are none).
const Value& analysisEntries() {
    // Static because the function returns a reference: the empty fallback has to outlive the call.
    static const Value none = Value::array();
    const Value& list = Record::get(Record::get(Replay::recordOf(PlayState::rep), "ana"), "anaArray");
    return list.is_array() ? list : none;
}

double replaySafeZone() {
    const Value& sf = Record::get(Replay::recordOf(PlayState::rep), "sf");
    // A replay that records no "sf" uses the conductor's current safe frames instead.
    return Conductor::safeZoneFor(sf.is_null() ? Conductor::safeFrames : Dyn::toInt(sf));
}
}  // namespace

std::shared_ptr<HitGraph> HitGraph::create(int X, int Y, int Width, int Height) {
    auto graph = std::make_shared<HitGraph>(X, Y, Width, Height);
    auto early = createTextField(10, 10, 0xFFFFFFFF, 12);
    auto late = createTextField(10, Height - 20, 0xFFFFFFFF, 12);
    // The scale turns 166 into the safe zone itself: with a safe zone of 83 ms it is 0.5, and the
    // label reads -83ms.
    early->setText("Early (" + Dyn::formatFloat(-166 * graph->timeScale_) + "ms)");
    late->setText("Late (" + Dyn::formatFloat(166 * graph->timeScale_) + "ms)");
    graph->addChild(early);
    graph->addChild(late);
    graph->addChild(graph->_axis);
    graph->drawAxes();
    return graph;
}

// Members initialise in the order the class declares them, so safeZone_ has to stay declared
// before timeScale_, which divides it. minValue and maxValue are declared earlier still, and are
// therefore set in the body.
HitGraph::HitGraph(int X, int Y, int Width, int Height)
    : showInput(VeskEngineData::get<bool>("inputShow")), _axis(std::make_shared<Shape>()), _width(Width),
      _height(Height), safeZone_(replaySafeZone()), timeScale_(safeZone_ / 166) {
    maxValue = safeZone_ + 95;
    minValue = -95 - safeZone_;
    x = X;
    y = Y;
    _axis->x = 10;
}

// The limits are symmetric, so the difference is the larger term: a safe zone of 166 gives limits
// of -261 and 261 and a range of 522.
double HitGraph::range() const { return std::max(maxValue - minValue, maxValue * 0.1); }

void HitGraph::addToHistory(double diff, const std::string& judge, double time) {
    history.push_back(Point{diff, judge, time});
}

void HitGraph::drawAxes() {
    Graphics& g = _axis->graphics;
    g.clear();
    g.lineStyle(1, axisColor, axisAlpha);
    g.moveTo(0, 0);
    g.lineTo(0, _height);
    g.moveTo(0, _height);
    g.lineTo(_width, _height);
    // The line at half height marks an error of 0, as the scale is symmetric.
    g.moveTo(0, _height * 0.5);
    g.lineTo(_width, _height * 0.5);
}

void HitGraph::drawJudgementLine(double ms) {
    graphics.lineStyle(1, graphColor, 0.3);
    // Maps a window to a share of the plot height, then flips it because y grows downwards. At
    // scale 1 and height 240, 90 ms gives (90 + 261) / 522 = 0.672, so y = 239 - 161.4 = 77.6.
    const double value = (ms * timeScale_ - minValue) / range();
    const double lineY = _axis->y + _height - 1 - value * _height;
    graphics.drawRect(_axis->x + 1, lineY, _width, 1);
    // Restores the opaque outline, which the points drawn afterwards rely on.
    graphics.lineStyle(1, graphColor, 1);
}

void HitGraph::drawGraph() {
    graphics.clear();
    graphics.lineStyle(1, graphColor, 1);
    for (const JudgementLine& line : judgementLines) {
        graphics.beginFill(line.color);
        drawJudgementLine(line.ms);
        graphics.endFill();
    }

    if (showInput) {
        for (const Value& ana : analysisEntries()) {
            // Presses have no error to plot, so each key gets a fixed row 25 ms apart on the error
            // scale: key 0 at 0, key 2 at 50.
            const double value = (Record::getInt(ana, "key") * 25 - minValue) / range();
            graphics.beginFill(Record::getBool(ana, "hit") ? 0xFFFF00 : 0xC2B280);
            const double hitTime = Record::getFloat(ana, "hitTime");
            if (hitTime < 0) continue;  // its fill stays open until the next press begins one
            graphics.drawRect(fitX(hitTime) + _axis->x + 1, _height - 1 - value * _height, 2, 2);
            graphics.endFill();
        }
    }

    for (const Point& point : history) {
        const double value = (point.error - minValue) / range();
        graphics.beginFill(judgementColor(point.judge));
        graphics.drawRect(fitX(point.time), _height - 1 - value * _height, 4, 4);
        graphics.endFill();
    }
}

double HitGraph::songLength() const {
    // A length of 0 counts as no music, which keeps it from becoming the divisor in fitX().
    if (FlxG::sound.music && FlxG::sound.music->length() > 0) return FlxG::sound.music->length();
    // Without a song to measure, the axis spans the latest time plotted.
    double latest = 0;
    for (const Point& point : history) latest = std::max(latest, point.time);
    if (showInput)
        for (const Value& ana : analysisEntries()) latest = std::max(latest, Record::getFloat(ana, "hitTime"));
    return latest;
}

double HitGraph::fitX(double x) const {
    const double length = songLength();
    // A time of 30000 in a song of 120000 ms lands a quarter of the way across; a zero length puts
    // everything at 0 instead of dividing by it.
    return length > 0 ? x / length * width() : 0;
}

std::shared_ptr<TextField> HitGraph::createTextField(double X, double Y, std::uint32_t Color, int Size) {
    return initTextField(std::make_shared<TextField>(), X, Y, Color, Size);
}

std::shared_ptr<TextField> HitGraph::initTextField(std::shared_ptr<TextField> tf, double X, double Y,
                                                   std::uint32_t Color, int Size) {
    tf->x = X;
    tf->y = Y;
    tf->setWordWrap(false);
    tf->embedFonts = true;
    tf->selectable = false;
    tf->setDefaultTextFormat(TextFormat(labelFont, Size, Color & 0xFFFFFF));
    // Color is ARGB: the top byte becomes the field's alpha and the low three the text colour, so
    // 0x80FFFFFF is white at 128 / 255, about 0.5.
    tf->alpha = (Color >> 24) / 255.0;
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    return tf;
}
