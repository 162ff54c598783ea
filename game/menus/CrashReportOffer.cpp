/*
 * Looks for a report file in the persistent folder, checks it, and sends it only after the player
 * agrees. The file itself is the state: deleting it ends the offer, renaming it takes it out of
 * the way, and leaving it in place lets the next start find it again. OfferWaitingReport does the
 * checks and starts the Send coroutine from the popup; both hand a report that cannot be used to
 * SetAside.
 */
#include "game/menus/CrashReportOffer.h"

#include "game/app/shell/GameServiceEndpoint.h"
#include "game/windows/MenuPopup.h"

#include "eng/core/Engine.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/net/WebRequest.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "platform/CrashReport.h"

#include <system_error>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using platform::CrashReport;

void CrashReportOffer::OfferWaitingReport(eng::Engine& engine, eng::Transform* root)
{
    const std::filesystem::path file = CrashReport::FileIn(eng::PersistentFolder());
    std::error_code missing;
    // The error_code form does not throw: with no file there, the usual case, the offer ends
    // without a word in the log.
    if (!std::filesystem::is_regular_file(file, missing)) return;
    const eng::IoValue<std::string> text = eng::ReadFileText(file, CrashReport::kLargestBytes);
    if (text.HasError()) return SetAside(file, text.ErrorText());
    // Parsing only proves that the text reads as a report; what goes out later is the text itself.
    // It comes before the test for a service, so a broken report is set aside even where none is
    // configured.
    if (const eng::IoValue<CrashReport> read = CrashReport::Read(text.Value()); read.HasError())
        return SetAside(file, read.ErrorText());
    if (GameServiceEndpoint::BaseUrl().empty()) {
        Log::Info("The crash report {0} waits: no game service is configured to send it to", file.string());
        return;
    }
    // The callbacks run after this function has returned, so they hold copies of the path and the
    // text, and the engine must outlive the popup.
    eng::Engine* running = &engine;
    MenuPopup::Show(
        root, Locale::Text(kTitle),
        Locale::Text("The last time it ran, Vesko stopped because of a fault. Send its report to help us mend it? "
                     "It holds the game's version, the game you were playing and the last lines of the game's log, "
                     "and nothing about you."),
        Locale::Text(kDeclineLabel), Locale::Text(kSendLabel),
        [file](MenuPopup&) {
            std::error_code failed;
            std::filesystem::remove(file, failed);
            Log::Info("The crash report was not sent, as the player chose");
        },
        [file, report = text.Value(), running](MenuPopup&) { running->Coros().Start(Send(file, report)); });
}

// Takes both arguments by value: the coroutine goes on after its caller has returned, and
// references could dangle across the co_yield.
eng::Coro CrashReportOffer::Send(std::filesystem::path file, std::string report)
{
    auto request
        = GameServiceEndpoint::WithTimeout(eng::WebRequest::PostJson(GameServiceEndpoint::Url(kServicePath), report));
    co_yield GameServiceEndpoint::SendOrFail(request);
    if (request->result() == eng::WebRequestResult::Success) {
        std::error_code failed;
        std::filesystem::remove(file, failed);
        Log::Info("The crash report was sent");
        MenuPopup::Show(nullptr, Locale::Text(kTitle), Locale::Text(kSentText));
        co_return;
    }
    // The service answered: this report will never be taken, so it is not offered again.
    if (!GameServiceEndpoint::Unreached(*request))
        SetAside(file, "the game service refused it: " + request->text());
    else
        Log::Warning(
            "The crash report could not be sent and is offered again at the next start: {0}", request->error());
    MenuPopup::Show(nullptr, Locale::Text(kTitle),
        Locale::Text("The report could not be sent: {0}",
            GameServiceEndpoint::Unreached(*request) ? GameServiceEndpoint::OfflineText() : request->error()));
}

void CrashReportOffer::SetAside(const std::filesystem::path& file, const std::string& reason)
{
    const std::filesystem::path aside = file.parent_path() / CrashReport::kSetAsideFileName;
    std::error_code failed;
    std::filesystem::rename(file, aside, failed);
    Log::Error("The crash report {0} is not sent, and is set aside as {1}: {2}", file.string(), aside.string(), reason);
}

} // namespace korvun::game
