// Per-user folder from SDL's pref path, created on first use.
#include "sys/AppStorage.h"

#include "core/Trace.h"
#include "sys/FileSystem.h"
#include "sys/Path.h"

#include <SDL.h>

#include <mutex>

namespace {
// Works out where per-user data goes: a non-empty override wins, then SDL's folder for the company
// and file names, then the working folder. The mutex lets the folder be asked for while another
// thread sets the override or the names.
std::mutex storageMutex;
std::string overridePath;
std::string companyName = "veskdev";
std::string fileName = "Vs Zarn";
}  // namespace

std::string AppStorage::userFolder() {
    std::lock_guard lock(storageMutex);
    if (!overridePath.empty()) {
        FileSystem::createDirectory(overridePath);
        return Path::addTrailingSlash(overridePath);
    }
    char* pref = SDL_GetPrefPath(companyName.c_str(), fileName.c_str());
    if (!pref) {
        trace("no per-user folder: " + std::string(SDL_GetError()) + "; using the working folder");
        return "./";
    }
    std::string folder(pref);
    // SDL allocated this string, so it goes back through SDL_free, after `folder` has taken its
    // copy.
    SDL_free(pref);
    return Path::addTrailingSlash(folder);
}

void AppStorage::setOverride(const std::string& path) {
    std::lock_guard lock(storageMutex);
    overridePath = path;
}

void AppStorage::setMeta(const std::string& company, const std::string& file) {
    std::lock_guard lock(storageMutex);
    companyName = company;
    fileName = file;
}

const std::string& AppStorage::company() { return companyName; }
const std::string& AppStorage::file() { return fileName; }
