// Rich presence client (no transport yet).
#include "Discord.h"

#include "core/Trace.h"

// Starts empty and is overwritten by each changePresence(); initialize() and shutdown() leave it
// as it is.
std::string DiscordClient::details;

void DiscordClient::initialize() { trace("Discord Client initialized"); }

void DiscordClient::shutdown() {}

void DiscordClient::changePresence(const std::string& details_, const std::string&, const std::string&, bool,
                                   double) {
    details = details_;
}
