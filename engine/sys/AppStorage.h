// The per-user data folder, named by the application meta (company, file), with a test override.
#pragma once

#include <string>

struct AppStorage {
    // SDL_GetPrefPath(company, file), or the override; always ends with '/'. Created when missing.
    static std::string userFolder();
    // Tests point the folder at a temporary directory; "" removes the override.
    static void setOverride(const std::string& path);
    static void setMeta(const std::string& company, const std::string& file);
    static const std::string& company();
    static const std::string& file();
};
