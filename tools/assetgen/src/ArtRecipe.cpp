// Layers are boxes in fractions of the region; a per-frame motion moves the whole picture so that
// every animation visibly plays.
#include "ArtRecipe.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// Draws placeholder pictures from a JSON recipe. draw() fills the optional background, works out
// one Motion for the frame, takes the recipe's layers or builds default ones, and paints them in
// array order, so later layers cover earlier ones. For each layer, layerBox() turns the fractional
// box into canvas coordinates with the motion applied, and drawLayer() chooses the canvas call by
// shape name. Polygons are kept as points in a unit square and scaled into that box. Nothing is
// remembered between calls, and unknown motion or shape names throw.
constexpr double pi = 3.14159265358979323846;

// The shift is added to a layer's centre and the scale multiplies its size, so the default values
// leave the layer in place.
struct Motion {
    double dx = 0, dy = 0, scale = 1;  // fractions of the region
};

Motion motionOf(const std::string& kind, const ArtContext& context) {
    // The phase runs from 0 to just below 1, as 0, 0.25, 0.5, 0.75 for four frames. Leaving out 1
    // keeps a looped sine motion from showing its first position twice.
    const double phase = context.frames > 1 ? static_cast<double>(context.frame) / context.frames : 0.0;
    // The push is strongest on the first frame and fades: 0.06, 0.045, 0.03, 0.015 over four
    // frames. A single frame keeps the full 0.06.
    const double punch = 0.06 * (1 - phase);
    Motion m;
    // y grows downwards, so the minus sign makes the picture rise first.
    if (kind == "bob") m.dy = -0.03 * std::sin(2 * pi * phase);
    else if (kind == "pulse") m.scale = 1 + 0.05 * std::sin(2 * pi * phase);
    else if (kind == "left") m.dx = -punch;
    else if (kind == "right") m.dx = punch;
    else if (kind == "up") m.dy = -punch;
    else if (kind == "down") m.dy = punch;
    else if (kind == "shake") m.dx = (context.frame % 2 ? 0.02 : -0.02);
    else if (kind != "none") throw std::runtime_error("unknown motion \"" + kind + "\"");
    return m;
}

std::string substitute(std::string text, const ArtContext& context) {
    // The label goes in first, so a "{frame}" inside the label text is replaced as well.
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{label}", context.label},
                                     {"{frame}", std::to_string(context.frame)}}) {
        // The search goes on behind the inserted text; otherwise a label that itself contains
        // "{label}" would be replaced forever.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

Box layerBox(const Box& region, const Json& layer, const Motion& motion) {
    // A layer without a box covers the whole region.
    double f[4] = {0, 0, 1, 1};
    if (layer.contains("box")) {
        const auto& box = layer["box"];
        if (!box.is_array() || box.size() != 4) throw std::runtime_error("a layer's \"box\" is [x, y, w, h] in fractions");
        for (size_t i = 0; i < 4; ++i) f[i] = box[i].get<double>();
    }
    // Working from the centre makes scaling grow the box evenly on all sides. A box [0.1, 0.3,
    // 0.8, 0.4] at scale 1.05 keeps its centre (0.5, 0.5) and becomes 0.84 wide, starting at 0.08.
    const double cx = f[0] + f[2] / 2 + motion.dx, cy = f[1] + f[3] / 2 + motion.dy;
    const double w = f[2] * motion.scale, h = f[3] * motion.scale;
    return {region.x + (cx - w / 2) * region.w, region.y + (cy - h / 2) * region.h, w * region.w, h * region.h};
}

using Points = std::vector<std::pair<double, double>>;

Points pointsIn(const Box& b, const Points& unit) {  // unit points in 0..1 of the box
    Points out;
    for (const auto& [x, y] : unit) out.emplace_back(b.x + x * b.w, b.y + y * b.h);
    return out;
}

// Turns a shape drawn pointing up. The tip (0.5, 0) goes to (0.5, 1) for down, (0, 0.5) for left
// and (1, 0.5) for right. Down and left are mirrorings, so a shape that is not symmetric about x =
// 0.5 would come out reversed.
Points rotatedUnit(const Points& upPointing, const std::string& direction) {
    Points out;
    for (const auto& [x, y] : upPointing) {
        if (direction == "up") out.emplace_back(x, y);
        else if (direction == "down") out.emplace_back(x, 1 - y);
        else if (direction == "left") out.emplace_back(y, x);
        else if (direction == "right") out.emplace_back(1 - y, x);
        else throw std::runtime_error("unknown direction \"" + direction + "\"");
    }
    return out;
}

Points starUnit() {
    Points out;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between the outer radius 0.5 and the inner 0.2.
        // Starting at -90 degrees puts the first tip at the top, (0.5, 0).
        const double radius = i % 2 ? 0.2 : 0.5, angle = -pi / 2 + i * pi / 5;
        out.emplace_back(0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle));
    }
    return out;
}

}  // namespace

Json ArtRecipe::defaultLayers(const Json& recipe) {
    const std::string shape = stringOr(recipe, "shape", "roundRect");
    const Rgba color = Rgba::parse(stringOr(recipe, "color", "#7a6fd0"));
    auto hex = [](Rgba c) {
        // Exactly enough for "#", eight hex digits and the closing zero.
        char text[10];
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
        return std::string(text);
    };
    Json layers = Json::array();
    // The rim is the same shape, larger by 0.03 on each side. It must be pushed before the body,
    // which then covers all but its edge.
    Json rim{{"shape", shape}, {"box", {0.05, 0.05, 0.9, 0.9}}, {"color", hex(color.scaled(0.55))}};
    Json body{{"shape", shape}, {"box", {0.08, 0.08, 0.84, 0.84}}, {"color", hex(color)}};
    // Both layers get the direction, or the rim would not line up with a turned body.
    if (recipe.contains("direction")) rim["direction"] = body["direction"] = recipe["direction"];
    layers.push_back(rim);
    layers.push_back(body);
    // Only a label the description gives is drawn: a picture never shows its own or its animation's name.
    if (const std::string label = stringOr(recipe, "label", ""); !label.empty())
        layers.push_back({{"shape", "text"}, {"box", {0.1, 0.3, 0.8, 0.4}}, {"text", label}, {"color", "#ffffff"},
                          {"outline", "#000000"}});
    return layers;
}

void ArtRecipe::draw(PixelCanvas& canvas, TextPainter& text, const Box& region, const Json& recipe, const ArtContext& context) {
    // The background fills the plain region and does not take part in the motion.
    if (recipe.contains("background")) canvas.fillRect(region, Rgba::parse(requireString(recipe, "background")));
    // Pictures with several frames bob unless the recipe names a motion, so an animation is
    // visible by default.
    const Motion motion = motionOf(stringOr(recipe, "motion", context.frames > 1 ? "bob" : "none"), context);
    // When "layers" is present, the short form's shape, color, direction and label are not used.
    const Json layers = recipe.contains("layers") ? recipe["layers"] : defaultLayers(recipe);
    for (const auto& layer : layers) drawLayer(canvas, text, layerBox(region, layer, motion), layer, context);
}

// Units differ by shape: a roundRect radius is a fraction of the shorter side (0.18 of 50 is 9),
// while border thickness and text size are canvas units. Text size defaults to the box height
// after motion, so a pulse also changes the lettering.
void ArtRecipe::drawLayer(PixelCanvas& canvas, TextPainter& text, const Box& box, const Json& layer, const ArtContext& context) {
    const std::string shape = requireString(layer, "shape");
    const Rgba color = Rgba::parse(stringOr(layer, "color", "#ffffff"));
    // Used only by the triangle and the arrow.
    const std::string direction = stringOr(layer, "direction", "up");
    if (shape == "rect") canvas.fillRect(box, color);
    else if (shape == "roundRect") canvas.fillRoundRect(box, numberOr(layer, "radius", 0.18) * std::min(box.w, box.h), color);
    else if (shape == "ellipse") canvas.fillEllipse(box, color);
    else if (shape == "border") canvas.strokeRect(box, numberOr(layer, "thickness", 4), color);
    else if (shape == "triangle") canvas.fillPolygon(pointsIn(box, rotatedUnit({{0.5, 0}, {1, 1}, {0, 1}}, direction)), color);
    else if (shape == "diamond") canvas.fillPolygon(pointsIn(box, {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}), color);
    else if (shape == "star") canvas.fillPolygon(pointsIn(box, starUnit()), color);
    else if (shape == "arrow")
        canvas.fillPolygon(pointsIn(box, rotatedUnit({{0.5, 0}, {1, 0.5}, {0.68, 0.5}, {0.68, 1}, {0.32, 1}, {0.32, 0.5}, {0, 0.5}},
                                                     direction)), color);
    else if (shape == "text")
        text.drawCentered(canvas, substitute(requireString(layer, "text"), context), box, color,
                          numberOr(layer, "size", box.h), Rgba::parse(stringOr(layer, "outline", "#00000000")));
    else throw std::runtime_error("unknown layer shape \"" + shape + "\"");
}

}  // namespace assetgen
