// The mod overlay: a file <modRoot>/<dir>/<p> replaces the asset whose manifest path is "assets/<p>",
// in any library. It only replaces files; which assets exist is still decided by the manifests.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PolymodParams {
    std::string modRoot;            // relative to the working folder, or absolute
    std::vector<std::string> dirs;  // mod folders under modRoot; a later one wins over an earlier one
};

struct Polymod {
    // Replaces any earlier overlay. A listed folder that is missing (or leaves modRoot) is traced and
    // skipped; files whose real location leaves their mod folder (links) are ignored.
    static void init(const PolymodParams& params);
    static void clear();
    // The replacing file for a manifest path such as "assets/images/x.png"; safe on worker threads.
    static std::optional<std::string> replacementFor(const std::string& assetPath);
    // Number of replaced paths in the current overlay.
    static std::size_t size();
};
