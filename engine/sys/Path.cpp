// Path text helpers (POSIX separators; backslashes count as separators in untrusted parts).
#include "sys/Path.h"

namespace {
// Judges and edits paths purely as text, without touching the file system. within() and
// isSingleComponent() share the leavesBase() check, so a name accepted as one component is also
// accepted by within(). The cutting helpers build on lastSeparator(), which knows '/' alone, while
// the check splits at backslashes too.
bool leavesBase(const std::string& relative) {
    if (relative.empty() || relative.find('\0') != std::string::npos) return true;
    if (relative.find(':') != std::string::npos) return true;  // drive letters and URL schemes
    if (relative[0] == '/' || relative[0] == '\\') return true;
    std::size_t start = 0;
    // Parts are compared whole, so "a..b" passes, while "a/../b" is refused even though it would
    // end up inside the base. With `<=` a trailing separator yields one last empty part.
    while (start <= relative.size()) {
        const std::size_t end = relative.find_first_of("/\\", start);
        const std::string part = relative.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

std::size_t lastSeparator(const std::string& path) { return path.find_last_of('/'); }
}  // namespace

std::optional<std::string> Path::within(const std::string& base, const std::string& relative) {
    if (leavesBase(relative)) return std::nullopt;
    return base.empty() ? relative : join(base, relative);
}

bool Path::isSingleComponent(const std::string& name) {
    return !leavesBase(name) && name != "." && name.find_first_of("/\\") == std::string::npos;
}

std::string Path::join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const bool aSlash = a.back() == '/';
    const bool bSlash = b.front() == '/';
    // Both sides bring a slash, so one is dropped: "a/" and "/b" give "a/b".
    if (aSlash && bSlash) return a + b.substr(1);
    return aSlash || bSlash ? a + b : a + "/" + b;
}

std::string Path::directory(const std::string& path) {
    const auto slash = lastSeparator(path);
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string Path::withoutDirectory(const std::string& path) {
    const auto slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Path::extension(const std::string& path) {
    const std::string name = withoutDirectory(path);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string Path::withoutExtension(const std::string& path) {
    const std::string ext = extension(path);
    // An empty extension alone can't tell "song." from "song", and only the first has a dot to
    // cut. Looking in the last part keeps "v1.2/song" whole.
    const bool hasDot = withoutDirectory(path).find('.') != std::string::npos;
    return hasDot ? path.substr(0, path.size() - ext.size() - 1) : path;
}

std::string Path::addTrailingSlash(const std::string& path) {
    return !path.empty() && path.back() == '/' ? path : path + "/";
}
