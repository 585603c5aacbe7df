// Rich presence client (no transport yet).
#include "media/Discord.h"

#include "core/Trace.h"

void DiscordClient::initialize() { trace("Discord Client initialized"); }

void DiscordClient::shutdown() {}

DiscordClient::Presence DiscordClient::lastPresence;

void DiscordClient::changePresence(const std::string& details, const std::string& state,
                                   const std::string& smallImageKey, bool hasStartTimestamp, double endTimestamp) {
    lastPresence = {details, state, smallImageKey, hasStartTimestamp, endTimestamp};
}
