// Temporary folders for tests that write files.
#include "support/TestPaths.h"

#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <unistd.h>

// The counter is shared by all tags and the process id separates test processes running at once:
// tag "user" as the first call in process 4242 gives a folder named qvt-user-4242-0.
std::string TestPaths::freshTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("qvt-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left by an earlier run may already bear this name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

std::string TestPaths::picture(const std::string& tag, const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::string> folders;  // one per tag and process
    std::string path;
    {
        const std::lock_guard lock(mutex);
        auto& folder = folders[tag];
        if (folder.empty()) folder = freshTempDir(tag);
        path = folder + name;
    }
    std::cout << "picture: " << path << "\n";
    return path;
}
