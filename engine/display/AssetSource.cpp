// Reads asset texts and images by id: through the asset libraries when listed there, else as a file path
// (tests and tools load fixtures by path).
#include "display/AssetSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/Assets.h"
#include "core/Trace.h"
#include "display/BitmapData.h"

namespace AssetSource {

std::optional<std::string> text(const std::string& id) {
    if (Assets::exists(id)) return Assets::getText(id);
    std::ifstream in(id, std::ios::binary);
    if (!in) {
        trace("no TEXT asset with id " + id);
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::shared_ptr<BitmapData> bitmap(const std::string& id) {
    if (Assets::exists(id)) return Assets::getBitmapData(id);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(id, ec)) {
        trace("no IMAGE asset with id " + id);
        return nullptr;
    }
    return BitmapData::fromFile(id);
}

}  // namespace AssetSource
