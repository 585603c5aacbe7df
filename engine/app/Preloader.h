// Reads the manifests of the queued asset libraries before the first screen, while a progress bar
// shows. A manifest that cannot be read or parsed is traced (naming the file) and blocks completion.
#pragma once

#include <functional>
#include <string>
#include <vector>

class DrawList;

class Preloader {
public:
    void queueLibrary(const std::string& name);
    // Runs once, on the frame loading completes.
    void onComplete(std::function<void()> start) { onComplete_ = std::move(start); }

    // Loads what is queued; true once every library has loaded (and the start callback has run).
    bool update();
    bool complete() const { return complete_; }
    bool blocked() const { return !failed_.empty(); }
    const std::vector<std::string>& failedLibraries() const { return failed_; }
    double progress() const;  // 0..1

    // The default display: a bar across the picture of width×height px.
    void draw(DrawList& picture, int width, int height) const;

private:
    std::vector<std::string> queued_;
    std::vector<std::string> loaded_;
    std::vector<std::string> failed_;
    std::function<void()> onComplete_;
    bool complete_ = false;
};
