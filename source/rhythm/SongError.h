// Raised when a chart's text holds no chart: names the chart and says what is wrong.
#pragma once

#include <stdexcept>
#include <string>

class SongError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
