#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {
class Engine;
class HeadlessBackend;
} // namespace eng

namespace korvun::sim {

/// A headless run reaches the configured online services as the window does: with any of their endpoints set
/// (the game service, the match statistics, the sharing server, analytics) its requests go over the game's own
/// web transport; with none, nothing is asked and every request fails at once as offline. Answers whether a
/// service is configured.
bool UseConfiguredServices(eng::HeadlessBackend& backend);

/// Waits, for at most a few seconds, until the requests still under way (a match's last report, analytics) have
/// their answers, as a window left open would; the game itself does not move on meanwhile.
void FinishServiceRequests(eng::HeadlessBackend& backend);

/// The weekly challenge's start as the configured game service gives it: its seed offset and the week of its
/// clock, asked through the game's own challenge manager.
struct ServiceChallenge {
    int32_t seedOffset = 0;
    int32_t week = 0;
};
/// None without a configured game service; none with the reason when it gave no start.
std::optional<ServiceChallenge> AskChallengeService(eng::Engine& engine, std::string& why);

} // namespace korvun::sim
