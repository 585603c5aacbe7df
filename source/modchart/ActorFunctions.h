// The actor functions: move, turn, scale, flip, fade and animate an object a script names by its
// actor id (ActorLookup). Writes are plain field writes (no clamping of alpha, no setter); an id that
// names nothing, or an object without the property, leaves everything as it was.
#pragma once

class HostTable;

struct ActorFunctions {
    static void define(HostTable& table);
};
