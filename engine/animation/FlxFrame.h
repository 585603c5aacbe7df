// One atlas frame: its region in the image, whether it is stored turned, and its untrimmed source box.
#pragma once

#include <array>
#include <string>

struct FlxFrame {
    std::string name;
    float x = 0, y = 0;              // region's top-left in the image (image px)
    float width = 0, height = 0;     // region size as stored in the image (image px)
    bool rotated = false;            // stored turned 90° clockwise; drawn upright
    float offsetX = 0, offsetY = 0;  // where the trimmed region's top-left sits in the source frame (frame px)
    float sourceWidth = 0, sourceHeight = 0;  // untrimmed frame size (frame px)

    float uprightWidth() const { return rotated ? height : width; }
    float uprightHeight() const { return rotated ? width : height; }

    // Image-pixel coordinates of the upright region's corners: top-left, top-right, bottom-right, bottom-left.
    std::array<float, 8> imageCorners() const {
        if (!rotated) return {x, y, x + width, y, x + width, y + height, x, y + height};
        // Turned clockwise: the upright top edge runs down the region's right side.
        return {x + width, y, x + width, y + height, x, y + height, x, y};
    }
};
