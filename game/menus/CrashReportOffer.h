#pragma once

#include "eng/coro/Coro.h"

#include <filesystem>
#include <string>

namespace eng {
class Engine;
class Transform;
} // namespace eng

namespace korvun::game {

/// At the menus' start, the report a crash left in the data folder: offered to the player to send to the game
/// service, sent only if they agree, and gone once sent or declined. A report that cannot be read, or that the
/// service refuses, is set aside with its reason logged, so it is never offered again; one that could not reach
/// the service waits for the next start.
class CrashReportOffer {
public:
    static constexpr const char* kTitle = "Vesko Stopped Unexpectedly";
    static constexpr const char* kSendLabel = "Send Report";
    static constexpr const char* kDeclineLabel = "Don't Send";
    static constexpr const char* kSentText = "Thank you: the report was sent.";
    static constexpr const char* kServicePath = "/quellmark/support/crashreport";

    /// Offers the waiting report under root, if there is one and a game service to send it to.
    static void OfferWaitingReport(eng::Engine& engine, eng::Transform* root);

private:
    static eng::Coro Send(std::filesystem::path file, std::string report);
    static void SetAside(const std::filesystem::path& file, const std::string& reason);
};

} // namespace korvun::game
