// Rich presence client (no transport yet).
#include "Discord.h"

#include "core/Trace.h"

void DiscordClient::initialize() { trace("Discord Client initialized"); }

void DiscordClient::shutdown() {}
