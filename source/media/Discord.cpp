// Rich presence client: its thread, the presence record a screen's activity becomes, and the handlers.
#include "media/Discord.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "app/Application.h"
#include "app/Window.h"
#include "core/Trace.h"
#include "presence/DiscordRpc.h"
#include "sys/Date.h"

namespace {

// Keeps one background thread talking to the local chat client while callers just queue presences
// and set flags. initialize ends an earlier thread and starts a new one on runClient, which
// repeats DiscordRpc::process until shutdown sets stopping. changePresence hands its record to
// DiscordRpc, then sets nudged to cut the thread's wait short. The wait and both flags belong to
// wakeMutex.
constexpr const char* clientIdOption = "--presence-client-id";
constexpr const char* largeImageKey = "icon";
constexpr const char* largeImageText = "QVT Vs Zarn";

std::thread clientThread;
std::mutex wakeMutex;
std::condition_variable wake;
bool stopping = false;  // guarded by wakeMutex
bool nudged = false;    // guarded by wakeMutex: a presence is waiting to go out
std::atomic<bool> readyBefore{false};

void runClient(const std::string& clientId) {
    trace("Discord Client starting...");
    DiscordRpc::start({clientId, DiscordClient::onReady, DiscordClient::onError, DiscordClient::onDisconnected});
    trace("Discord Client started.");
    std::unique_lock lock(wakeMutex);
    while (!stopping) {
        // Cleared before process rather than after: a presence queued during the round sets it
        // again, and the wait below then returns at once.
        nudged = false;
        // Released for the round, so changePresence and shutdown can set their flags without
        // waiting for socket work.
        lock.unlock();
        DiscordRpc::process();
        lock.lock();
        wake.wait_for(lock, std::chrono::duration<double>(DiscordClient::retryIntervalS),
                      [] { return stopping || nudged; });
    }
}

std::string commandLineClientId() {
    const auto* app = Application::current();
    if (!app || !app->window()) return DiscordClient::defaultClientId;
    const auto& parameters = app->window()->attributes().parameters;
    const auto it = parameters.find(clientIdOption);
    // A value found is returned as it is, so an empty one reaches initialize and turns presence
    // off.
    return it == parameters.end() ? DiscordClient::defaultClientId : it->second;
}

}  // namespace

DiscordClient::Presence DiscordClient::lastPresence;

void DiscordClient::initialize() { initialize(commandLineClientId()); }

void DiscordClient::initialize(const std::string& clientId) {
    shutdown();  // one client thread at a time
    if (clientId.empty()) {
        trace("Discord presence is off (no client id)");
        return;
    }
    {
        std::lock_guard lock(wakeMutex);
        // The shutdown call above left this true; without the reset the new thread would skip its
        // loop.
        stopping = false;
    }
    readyBefore = false;
    // A program that ends without the exit event still joins the thread before its statics go.
    static const bool joinAtExit = std::atexit([] { DiscordClient::shutdown(); }) == 0;
    (void)joinAtExit;
    clientThread = std::thread(runClient, clientId);
    trace("Discord Client initialized");
}

void DiscordClient::shutdown() {
    {
        std::lock_guard lock(wakeMutex);
        stopping = true;
    }
    wake.notify_all();
    if (clientThread.joinable()) clientThread.join();
    // Comes after the join, so the client thread is no longer inside process when the connection
    // closes.
    DiscordRpc::shutdown();
}

void DiscordClient::changePresence(const std::string& details, const std::string& state,
                                   const std::string& smallImageKey, bool hasStartTimestamp, double endTimestamp) {
    lastPresence = {details, state, smallImageKey, hasStartTimestamp, endTimestamp};
    const double startMs = hasStartTimestamp ? Date::nowMs() : 0;
    // Example: a start at 1,000,000 ms with an end time of 90,000 gives 1,090,000 ms, sent below
    // as 1000 s and 1090 s.
    const double endMs = endTimestamp > 0 ? startMs + endTimestamp : endTimestamp;
    DiscordRichPresence presence;
    presence.details = details;
    presence.state = state;
    presence.largeImageKey = largeImageKey;
    presence.largeImageText = largeImageText;
    presence.smallImageKey = smallImageKey;
    presence.startTimestamp = std::int64_t(startMs / 1000);  // truncated toward zero
    presence.endTimestamp = std::int64_t(endMs / 1000);
    DiscordRpc::presence(presence);
    {
        // Set after the presence is queued, so the round it triggers finds something to send.
        std::lock_guard lock(wakeMutex);
        nudged = true;
    }
    wake.notify_all();
}

void DiscordClient::onReady() {
    // exchange returns the old value, so just the first call since initialize passes and sends the
    // menu text.
    if (readyBefore.exchange(true)) return;
    DiscordRichPresence menu;
    menu.details = "In the Menus";
    menu.largeImageKey = largeImageKey;
    menu.largeImageText = largeImageText;
    DiscordRpc::presence(menu);
}

void DiscordClient::onError(int code, const std::string& message) {
    trace("Error! " + std::to_string(code) + " : " + message);
}

void DiscordClient::onDisconnected(int code, const std::string& message) {
    trace("Disconnected! " + std::to_string(code) + " : " + message);
}
