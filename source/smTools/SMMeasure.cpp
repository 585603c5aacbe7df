// Splitting a measure's rows into step characters.
#include "smTools/SMMeasure.h"

SMMeasure::SMMeasure(std::vector<std::string> rows) : _measure(std::move(rows)) {
    for (const std::string& row : _measure)
        for (std::size_t i = 0; i < row.size(); ++i) notes.emplace_back(std::string(1, row[i]), static_cast<int>(i));
}
