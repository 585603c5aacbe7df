// Process services: working folder, sleeping, environment, memory.
#pragma once

#include <optional>
#include <string>

struct Sys {
    // The working folder, ending with '/'.
    static std::string getCwd();
    static void sleep(double seconds);
    static std::optional<std::string> getEnv(const std::string& name);
    // Hands memory the program freed back to the system: the C library otherwise keeps large freed
    // blocks for reuse (tens of MB once a song's samples and pictures are gone).
    static void returnFreedMemory();
};
