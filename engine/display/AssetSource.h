// The one place display code reads asset texts and images by id (through the asset libraries).
#pragma once

#include <memory>
#include <optional>
#include <string>

class BitmapData;

namespace AssetSource {
std::optional<std::string> text(const std::string& id);    // nullopt (and a trace) when missing
std::shared_ptr<BitmapData> bitmap(const std::string& id);  // nullptr (and a trace) when missing
}  // namespace AssetSource
