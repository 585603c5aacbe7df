// Rich presence client: started once by the root game object and shut down at exit. Presence has
// no transport yet: start and shutdown only report themselves, and a presence update is kept as the
// last one asked for.
#pragma once

#include <string>

class DiscordClient {
public:
    static void initialize();
    // Tolerates a second call (the exit event can fire twice at the end of a run).
    static void shutdown();

    // With hasStartTimestamp the presence starts now; an end time above 0 (ms) ends it that long after.
    static void changePresence(const std::string& details, const std::string& state,
                               const std::string& smallImageKey = "", bool hasStartTimestamp = false,
                               double endTimestamp = 0);

    struct Presence {
        std::string details, state, smallImageKey;
        bool hasStartTimestamp = false;
        double endTimestamp = 0;  // ms
    };
    static Presence lastPresence;  // the latest changePresence call
};
