// Whole-file reads and atomic whole-file writes. Reads are safe on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct File {
    // The file's text (UTF-8, unchecked); throws IOError when it cannot be read.
    static std::string getContent(const std::string& path);
    // The file's bytes; throws IOError when it cannot be read.
    static std::vector<std::uint8_t> getBytes(const std::string& path);
    // Writes "<path>.tmp-<pid>-<n>", fsyncs it, renames it over path and fsyncs the folder, so readers see the
    // old file or the new one, never a torn one. An empty text makes an empty file. Throws IOError on failure
    // (the temporary file is removed).
    static void saveContent(const std::string& path, const std::string& text);
    static void saveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // Copies a file byte for byte (not atomic); false on failure.
    static bool copy(const std::string& from, const std::string& to);
};
