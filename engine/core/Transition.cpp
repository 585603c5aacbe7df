// The "fade" transition: a solid band plus a gradient edge moving across the region.
#include "core/Transition.h"

#include <algorithm>
#include <cmath>

#include "core/FlxG.h"
#include "render/FlxCameraFrontEnd.h"

namespace {
// Length of the soft edge, as a fraction of the region along the sweep axis.
constexpr double edgeFraction = 0.5;

// A strip across the region from `from` to `to` (fractions along the sweep axis), its opacity
// going from alphaFrom at `from` to alphaTo at `to`.
void addBand(const FlxRect& r, int color, bool vertical, double from, double to, float alphaFrom,
             float alphaTo) {
    QuadDraw quad;
    const double length = vertical ? r.height : r.width;
    const double a = std::min(from, to) * length, b = std::max(from, to) * length;
    const bool flipped = from > to;
    if (vertical) {
        quad.setRect(static_cast<float>(r.x), static_cast<float>(r.y + a), static_cast<float>(r.width),
                     static_cast<float>(b - a));
    } else {
        quad.setRect(static_cast<float>(r.x + a), static_cast<float>(r.y), static_cast<float>(b - a),
                     static_cast<float>(r.height));
    }
    const float start = flipped ? alphaTo : alphaFrom, end = flipped ? alphaFrom : alphaTo;
    // Corner order TL, TR, BR, BL: vertical bands vary top→bottom, horizontal left→right.
    quad.cornerAlpha = vertical ? std::array<float, 4>{start, start, end, end} : std::array<float, 4>{start, end, end, start};
    const auto argb = static_cast<std::uint32_t>(color);
    quad.color = ColorTransform::tint(argb, ((argb >> 24) & 0xFF) / 255.0f);
    FlxG::cameras.drawOverCameras(quad);  // over the whole picture, whatever cameras show
}
}  // namespace

Transition::Transition(std::shared_ptr<TransitionData> data, Kind kind, std::function<void()> finish)
    : FlxSubState(0), data_(std::move(data)), kind_(kind), finish_(std::move(finish)) {}

double Transition::progress() const {
    const double duration = data_ ? data_->duration : 0;
    return duration <= 0 ? 1 : std::clamp(elapsed_ / duration, 0.0, 1.0);
}

void Transition::update(double elapsed) {
    FlxSubState::update(elapsed);
    if (finished_) return;
    elapsed_ += elapsed;
    if (progress() < 1) return;
    finished_ = true;
    if (auto done = std::move(finish_)) done();
}

void Transition::draw() {
    if (!data_) return;
    const FlxRect region = data_->region.isEmpty() ? FlxRect(0, 0, FlxG::width, FlxG::height) : data_->region;
    const double t = kind_ == Kind::In ? progress() : 1 - progress();  // 0: covered, 1: uncovered
    const FlxPoint d = data_->direction;
    if (d.x == 0 && d.y == 0) {
        addBand(region, data_->color, true, 0, 1, static_cast<float>(1 - t), static_cast<float>(1 - t));
        return;
    }
    const bool vertical = std::abs(d.y) >= std::abs(d.x);
    const double sign = (vertical ? d.y : d.x) > 0 ? 1 : -1;
    // The solid part moves by (1 + edge) region lengths over the run, leaving in the sweep direction.
    const double offset = sign * t * (1 + edgeFraction);
    const double solidFrom = offset, solidTo = offset + 1;
    addBand(region, data_->color, vertical, solidFrom, solidTo, 1, 1);
    // Soft edge on the trailing side (the side the picture is uncovered from).
    const double edgeStart = sign > 0 ? solidFrom : solidTo;
    addBand(region, data_->color, vertical, edgeStart, edgeStart - sign * edgeFraction, 1, 0);
}
