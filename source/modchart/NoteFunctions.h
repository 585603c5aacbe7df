// The rendered-note functions: count the notes on their way, read where they are and what they
// are, and take them over (position, transparency, size, rotation). A note is named by its index
// in the screen's note group; an index that names no note raises a script error.
#pragma once

class HostTable;

struct NoteFunctions {
    static void define(HostTable& table);
};
