// Text lines and small tables shared by the screens.
#include "shell/CoolUtil.h"

#include "assets/Assets.h"
#include "sys/StringTools.h"

// Bounds-checked name lookup, text splitting and integer ranges, all without state apart from this
// table, whose current size sets the range difficultyFromInt accepts.
std::vector<std::string> CoolUtil::difficultyArray = {"Easy", "Normal", "Hard"};

std::optional<std::string> CoolUtil::difficultyFromInt(int difficulty) {
    if (difficulty < 0 || static_cast<std::size_t>(difficulty) >= difficultyArray.size()) return std::nullopt;
    return difficultyArray[static_cast<std::size_t>(difficulty)];
}

std::vector<std::string> CoolUtil::coolTextFile(const std::string& path) {
    if (!Assets::exists(path, AssetType::TEXT)) {
        Assets::getText(path);  // traces the missing asset
        return {};
    }
    return coolStringFile(Assets::getText(path).value_or(""));
}

std::vector<std::string> CoolUtil::coolStringFile(const std::string& text) {
    // Trimming the whole text first drops blank lines at both ends; the trim per line then removes
    // indentation and the "\r" of Windows line endings.
    std::vector<std::string> lines = StringTools::split(StringTools::trim(text), "\n");
    for (std::string& line : lines) line = StringTools::trim(line);
    return lines;
}

std::vector<int> CoolUtil::numberArray(int max, int min) {
    std::vector<int> numbers;
    // max is excluded: numberArray(5, 2) gives 2, 3, 4, and a max at or below min gives an empty
    // vector.
    for (int n = min; n < max; ++n) numbers.push_back(n);
    return numbers;
}
