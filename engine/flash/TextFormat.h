// Character format of a display-list text field: font (path or family name), pixel size and RGB colour.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

struct TextFormat {
    std::string font;        // empty: the engine's default font
    int size = 12;           // px
    std::uint32_t color = 0;  // RGB; an alpha byte is ignored

    TextFormat() = default;
    TextFormat(std::string font_, int size_ = 12, std::uint32_t color_ = 0)
        : font(std::move(font_)), size(size_), color(color_) {}
};
