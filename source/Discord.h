// Rich presence client: started once by the root game object and shut down at exit. Presence has
// no transport yet, so start and shutdown only report themselves and a presence change is kept.
#pragma once

#include <string>

class DiscordClient {
public:
    static void initialize();
    // Tolerates a second call (the exit event can fire twice at the end of a run).
    static void shutdown();
    // Records what the presence would show; only the details are kept for now.
    static void changePresence(const std::string& details, const std::string& state,
                               const std::string& smallImageKey = "", bool hasStartTimestamp = false,
                               double endTimestamp = 0);
    static std::string details;  // the latest details given
};
