// The window functions: move, resize and measure the application window. A move keeps at least
// 64×64 px of the window on a display's usable area, a resize keeps the size between 320×180 and
// that area; neither acts in fullscreen, and the window's place and size come back when the song's
// script host closes.
#pragma once

class HostTable;

struct WindowFunctions {
    static constexpr int keptOnScreen = 64;  // px of the window that stay on a display
    static constexpr int minWidth = 320, minHeight = 180;  // px

    static void define(HostTable& table);
    static void setWindowPos(int x, int y);
    static void resizeWindow(int width, int height);
    // Puts the window back where and as large as it was before the script first changed it.
    static void restoreWindow();
};
