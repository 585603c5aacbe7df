// Process services: working folder, sleeping, environment.
#pragma once

#include <optional>
#include <string>

struct Sys {
    // The working folder, ending with '/'.
    static std::string getCwd();
    static void sleep(double seconds);
    static std::optional<std::string> getEnv(const std::string& name);
};
