// Difficulty names, the trimmed lines of a text, integer ranges.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CoolUtil {
public:
    static std::vector<std::string> difficultyArray;  // "Easy", "Normal", "Hard"

    static std::optional<std::string> difficultyFromInt(int difficulty);  // nullopt outside 0..2
    // The lines of a text asset; a missing asset gives no lines (the asset layer traces it).
    static std::vector<std::string> coolTextFile(const std::string& path);
    // The text trimmed, split at "\n", each line trimmed (blank lines inside are kept).
    static std::vector<std::string> coolStringFile(const std::string& text);
    static std::vector<int> numberArray(int max, int min = 0);  // min .. max - 1
};
