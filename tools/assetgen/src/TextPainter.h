// Draws labels onto a PixelCanvas with FreeType, from a font of Debian's font packages.
#pragma once

#include "PixelCanvas.h"

#include <memory>
#include <string>

namespace assetgen {

class TextPainter {
public:
    // Opens the label font; throws naming the Debian package when the file is absent.
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Centres text (lines split at '\n') in box, at the largest size up to maxPixels that fits.
    // An outline colour with alpha > 0 draws a 2-pixel rim for legibility on any background.
    void drawCentered(PixelCanvas& canvas, const std::string& text, const Box& box, Rgba color, double maxPixels,
                      Rgba outline = {0, 0, 0, 0});

    static const char* fontPath();

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

}  // namespace assetgen
