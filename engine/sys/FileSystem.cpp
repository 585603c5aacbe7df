// File tree operations on std::filesystem, with error codes instead of exceptions.
#include "sys/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Wraps std::filesystem calls so that failures come back as plain return values. Each function is
// independent and keeps no state; createDirectory, deleteFile and deleteDirectory rely on
// isDirectory for their answer.
bool FileSystem::exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool FileSystem::isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

long long FileSystem::fileSize(const std::string& path) {
    std::error_code ec;
    // Folders and devices are refused here, before their size is asked for.
    if (path.empty() || !fs::is_regular_file(path, ec)) return -1;
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(size);
}

std::vector<std::string> FileSystem::readDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop is never entered.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());  // char_traits<char> compares as unsigned bytes
    return names;
}

bool FileSystem::createDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so its result cannot
    // serve as the answer.
    return isDirectory(path);
}

bool FileSystem::rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool FileSystem::deleteFile(const std::string& path) {
    std::error_code ec;
    // fs::remove would also take an empty folder, hence the check. A missing path gives false, as
    // nothing was removed.
    return !isDirectory(path) && fs::remove(path, ec) && !ec;
}

bool FileSystem::deleteDirectory(const std::string& path) {
    std::error_code ec;
    // fs::remove is not recursive, so a folder with entries stays and gives false.
    return isDirectory(path) && fs::remove(path, ec) && !ec;
}
