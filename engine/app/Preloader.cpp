// Manifest loading through Assets and the default progress-bar display.
#include "app/Preloader.h"

#include <algorithm>

#include "assets/Assets.h"
#include "core/Trace.h"
#include "render/DrawList.h"

// Tries each queued manifest once and runs the start callback when all have loaded. Repeated
// update() calls move names from the queue into the loaded or failed list, and progress and draw
// read those lists.
void Preloader::queueLibrary(const std::string& name) {
    // A name queued twice would load once, leaving loaded_ shorter than queued_ and completion out
    // of reach.
    if (std::find(queued_.begin(), queued_.end(), name) == queued_.end()) queued_.push_back(name);
}

bool Preloader::update() {
    if (complete_) return true;
    for (const auto& name : queued_) {
        const bool done = std::find(loaded_.begin(), loaded_.end(), name) != loaded_.end() ||
                          std::find(failed_.begin(), failed_.end(), name) != failed_.end();
        if (done) continue;
        if (Assets::loadManifest(name)) {
            loaded_.push_back(name);
        } else {
            failed_.push_back(name);
            trace("Preloader: the manifest of library \"" + name + "\" (" + Assets::libraryPath(name) +
                  ") could not be read; loading cannot complete");
        }
    }
    // A failed name is not retried and keeps this true: three queued with one failure stay at 2 <
    // 3. An empty queue completes at once.
    if (loaded_.size() < queued_.size()) return false;
    // Set before the callback, so an update() made from inside it returns at once.
    complete_ = true;
    if (auto start = std::move(onComplete_)) start();
    return true;
}

double Preloader::progress() const {
    return queued_.empty() ? 1.0 : static_cast<double>(loaded_.size()) / static_cast<double>(queued_.size());
}

void Preloader::draw(DrawList& picture, int width, int height) const {
    const float barWidth = width * 0.6f, barHeight = 12, x = (width - barWidth) / 2, y = height * 0.5f;
    QuadDraw frame;
    frame.setRect(x - 2, y - 2, barWidth + 4, barHeight + 4);
    frame.color = ColorTransform::tint(0x404040);
    picture.add(frame);
    QuadDraw fill;
    fill.setRect(x, y, barWidth * static_cast<float>(progress()), barHeight);
    fill.color = ColorTransform::tint(blocked() ? 0xC03030 : 0xFFFFFF);
    picture.add(fill);
}
