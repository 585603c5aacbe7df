// Queries and changes of the file tree. Failures return false / empty, never throw.
#pragma once

#include <string>
#include <vector>

struct FileSystem {
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    // Bytes of a regular file; -1 when the path is no readable regular file.
    static long long fileSize(const std::string& path);
    // Entry names without "." and "..", sorted by byte value; empty when the folder cannot be read.
    static std::vector<std::string> readDirectory(const std::string& path);
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool createDirectory(const std::string& path);
    // Renames (replacing an existing file at `to`); false on failure.
    static bool rename(const std::string& from, const std::string& to);
    static bool deleteFile(const std::string& path);
    // Removes an empty folder.
    static bool deleteDirectory(const std::string& path);
};
