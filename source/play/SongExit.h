// What leaving a song for the menus resets, whichever screen leaves it: the start point, replay mode
// with the settings a watched replay changed, the song's script and a frame-rate cap above the menus'.
#pragma once

class SongExit {
public:
    static constexpr double menuFpsCap = 290;  // frames per second

    static void resetForMenus();
};
