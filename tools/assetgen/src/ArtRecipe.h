// Placeholder art from a description recipe: layered shapes and labels drawn into a region of a canvas.
#pragma once

#include "AssetDescription.h"
#include "PixelCanvas.h"
#include "TextPainter.h"

#include <string>

namespace assetgen {

struct ArtContext {
    std::string label;  // replaces "{label}" in texts
    int frame = 0;      // replaces "{frame}"; drives the motion
    int frames = 1;
};

class ArtRecipe {
public:
    // recipe: {"background", "layers": [...]} or the short form {"shape", "color", "label", "motion"}.
    // Draws within the canvas's clip rectangle, which the caller sets.
    static void draw(PixelCanvas& canvas, TextPainter& text, const Box& region, const Json& recipe, const ArtContext& context);

private:
    static Json defaultLayers(const Json& recipe);
    static void drawLayer(PixelCanvas& canvas, TextPainter& text, const Box& box, const Json& layer, const ArtContext& context);
};

}  // namespace assetgen
