// Debug traces: "<file>:<line>: <text>" to stderr and to an in-memory sink that tests read.
// Safe from any thread.
#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

struct TraceLine {
    std::string text;
    std::string file;  // base name of the calling source file
    int line = 0;
};

// Writes one trace line with the caller's source location.
void trace(std::string_view text, std::source_location where = std::source_location::current());
// The same for a line of another language's source (a script's print and errors): its own file and line.
void traceAt(std::string_view text, std::string file, int line);

// The capture sink: every trace is kept here while capturing is on (tests turn it on).
namespace TraceSink {
void setCapturing(bool on);
void setEcho(bool toStderr);  // stderr output, on by default
std::vector<TraceLine> lines();
void clear();
bool contains(std::string_view fragment);
}  // namespace TraceSink
