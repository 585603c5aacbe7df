// Rich presence client: started once by the root game object and shut down at exit. Its thread
// connects to the local chat client through the engine's presence socket client, retrying every
// retryIntervalS, and runs its handlers; screens replace the shown activity with changePresence,
// which only queues it for that thread. The client id comes from "--presence-client-id=<id>" on
// the command line (default defaultClientId); an empty id turns presence off.
#pragma once

#include <string>

class DiscordClient {
public:
    static constexpr const char* defaultClientId = "417205938816604127";
    static inline double retryIntervalS = 2;  // s between the thread's rounds

    static void initialize();
    static void initialize(const std::string& clientId);
    // Stops and joins the thread, then closes the connection. Tolerates a second call (the exit
    // event can fire twice at the end of a run).
    static void shutdown();

    // With hasStartTimestamp the presence starts now; an end time above 0 (ms) ends it that long after.
    static void changePresence(const std::string& details, const std::string& state,
                               const std::string& smallImageKey = "", bool hasStartTimestamp = false,
                               double endTimestamp = 0);

    // The handlers, on the client thread. The menu presence follows the first READY of the run only:
    // after a reconnect the latest presence is shown again.
    static void onReady();
    static void onError(int code, const std::string& message);
    static void onDisconnected(int code, const std::string& message);

    struct Presence {
        std::string details, state, smallImageKey;
        bool hasStartTimestamp = false;
        double endTimestamp = 0;  // ms
    };
    static Presence lastPresence;  // the latest changePresence call (main thread)
};
