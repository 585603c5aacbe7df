// Path text helpers, and the guard for every path built from chart, replay or script data.
#pragma once

#include <optional>
#include <string>

struct Path {
    // base joined with relative, or nullopt when relative could leave base: empty, absolute,
    // a ".." part, a drive colon or a NUL byte.
    static std::optional<std::string> within(const std::string& base, const std::string& relative);
    // Whether a name from data can be one path part: within() would take it and it has no separator
    // and is not "." (so it names an entry directly inside a folder).
    static bool isSingleComponent(const std::string& name);

    // "a" + "b" -> "a/b" (one separator between).
    static std::string join(const std::string& a, const std::string& b);
    // Folder part without the final separator ("" when there is none).
    static std::string directory(const std::string& path);
    // Last part with its extension.
    static std::string withoutDirectory(const std::string& path);
    // Last part's extension without the dot ("" when there is none).
    static std::string extension(const std::string& path);
    static std::string withoutExtension(const std::string& path);
    // The path with a final '/' (unchanged when it has one).
    static std::string addTrailingSlash(const std::string& path);
};
