// Process services.
#include "sys/Sys.h"

#include "sys/Path.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Reports trouble by value: a failed lookup of the working folder gives "./", and an unset
// variable gives nullopt, distinct from one set to an empty text.
std::string Sys::getCwd() {
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    return ec ? "./" : Path::addTrailingSlash(cwd.string());
}

void Sys::sleep(double seconds) {
    // Zero, negative and NaN durations return at once.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::optional<std::string> Sys::getEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Sys::returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
