// Temporary folders for tests that write files.
#include "support/TestPaths.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

std::string TestPaths::freshTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("qvt-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}
