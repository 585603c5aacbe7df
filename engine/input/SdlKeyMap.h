// SDL key symbols -> web keyboard codes (layout-dependent, like the web's keyCode).
#pragma once

struct SdlKeyMap {
    static int webCode(int sdlKeycode);  // -1 for keys without a web code
};
