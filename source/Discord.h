// Rich presence client: started once by the root game object and shut down at exit. Presence has
// no transport yet, so start and shutdown only report themselves.
#pragma once

class DiscordClient {
public:
    static void initialize();
    // Tolerates a second call (the exit event can fire twice at the end of a run).
    static void shutdown();
};
