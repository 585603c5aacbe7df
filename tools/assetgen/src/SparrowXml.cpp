// Written and read with pugixml, which takes care of escaping names.
#include "SparrowXml.h"

#include <pugixml.hpp>

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace assetgen {

// Pads with zeros to at least four digits: "Idle" and 7 give "Idle0007", while 12345 keeps its
// five digits. Sixteen chars hold any 32-bit index with its sign and terminator.
std::string SparrowXml::frameName(const std::string& base, int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", index);
    return base + digits;
}

std::string SparrowXml::write(const std::string& imagePath, const std::vector<AtlasFrame>& frames) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto atlas = document.append_child("TextureAtlas");
    atlas.append_attribute("imagePath") = imagePath.c_str();
    for (const auto& frame : frames) {
        auto node = atlas.append_child("SubTexture");
        node.append_attribute("name") = frame.name.c_str();
        node.append_attribute("x") = frame.x;
        node.append_attribute("y") = frame.y;
        node.append_attribute("width") = frame.w;
        node.append_attribute("height") = frame.h;
        // The four attributes are written together or not at all, because read takes the presence
        // of frameWidth as the trimmed flag.
        if (frame.trimmed) {
            node.append_attribute("frameX") = frame.frameX;
            node.append_attribute("frameY") = frame.frameY;
            node.append_attribute("frameWidth") = frame.frameWidth;
            node.append_attribute("frameHeight") = frame.frameHeight;
        }
    }
    std::ostringstream out;
    document.save(out, "\t");
    return out.str();
}

// Accepts any document with a TextureAtlas root. The imagePath output is optional and is set only
// after parsing has succeeded, so a throw leaves the caller's string as it was.
std::vector<AtlasFrame> SparrowXml::read(const std::string& xml, std::string* imagePath) {
    pugi::xml_document document;
    const auto parsed = document.load_string(xml.c_str());
    if (!parsed) throw std::runtime_error(std::string("Sparrow XML: ") + parsed.description());
    const auto atlas = document.child("TextureAtlas");
    if (!atlas) throw std::runtime_error("Sparrow XML: no TextureAtlas element");
    if (imagePath) *imagePath = atlas.attribute("imagePath").as_string();
    std::vector<AtlasFrame> frames;
    for (const auto& node : atlas.children("SubTexture")) {
        AtlasFrame frame;
        frame.name = node.attribute("name").as_string();
        // A missing number reads as 0 instead of failing.
        frame.x = node.attribute("x").as_int();
        frame.y = node.attribute("y").as_int();
        frame.w = node.attribute("width").as_int();
        frame.h = node.attribute("height").as_int();
        // Tests whether the attribute exists, not its value, so frameWidth="0" still counts as
        // trimmed.
        frame.trimmed = static_cast<bool>(node.attribute("frameWidth"));
        frame.frameX = node.attribute("frameX").as_int();
        frame.frameY = node.attribute("frameY").as_int();
        // Without the attribute the full frame equals the region: an untrimmed 40x30 region comes
        // back with frame size 40x30, even if the frame given to write had zeros there.
        frame.frameWidth = node.attribute("frameWidth").as_int(frame.w);
        frame.frameHeight = node.attribute("frameHeight").as_int(frame.h);
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace assetgen
