// At most one frame in flight: a frame waits until the GPU (or the software rasteriser's own threads)
// has finished the previous one before drawing, so a driver that queues commands never piles up frame
// after frame of them, whether the frames are presented or only drawn into a picture (headless).
#pragma once

struct FrameFence {
    // Before a frame's first draw: blocks until the previous frame's commands have completed.
    static void waitForPrevious();
    // After a frame's last command (the swap, when presented): marks where the frame ends.
    static void markFrameEnd();
    // What tests read: whether the last frame's end is marked and not yet waited for, and how many
    // drawn frames have commands not yet completed (0 or 1).
    static bool frameEndMarked();
    static int framesInFlight();
};
