// The desktop browser's publishing: the creator's account window, and on the local tab the buttons that put the
// selected scenario on the sharing server, send its changes, and take it down again.

#include "game/scenarios/MenuScenarioBrowser3d.h"

#include "game/scenarios/ScenarioAccountPanel.h"

#include "game/menus/MenuWidgets.h"
#include "game/windows/MenuPopup.h"

#include "customscenarios/ScenarioLoader.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/data/PublishItem.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/server/KorvunUser.h"

#include "eng/core/Entity.h"
#include "eng/io/Files.h"
#include "eng/ui/Button.h"

#include <charconv>
#include <chrono>

namespace korvun::game {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::KorvunUser;
using com::korvunworks::foundation::Scenario;
using com::korvunworks::foundation::ScenarioLoader;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::PublishItem;
using ListType = MenuScenarioBrowser::BrowserListType;
namespace fs = std::filesystem;

namespace {
/// The account service lies under the sharing server's own address.
std::string AccountRootOf(const std::string& sharingRoot)
{
    // The separating slash is added here, so a root that already ends in one would yield a doubled
    // slash in the account address.
    return sharingRoot + "/account";
}

/// The scenario's preview picture, when its folder holds one.
std::string PreviewFileOf(const Scenario& scenario)
{
    // Joining an empty name to the images directory would give the directory itself rather than a
    // picture, so this case leaves early. Both a missing name and a missing file come back as an
    // empty string.
    if (scenario.meta.preview.empty()) return {};
    const fs::path file = fs::path(scenario.GetImagesDirectory()) / scenario.meta.preview;
    return eng::FileExists(file) ? file.string() : std::string();
}
} // namespace

// Reads the record kept with the folder on each call, with no caching, so a save to that record
// shows up at the next button refresh.
int64_t MenuScenarioBrowser3d::PublishedId(const std::string& folder)
{
    const auto record = PublishItem::LoadLocalItem(folder);
    if (!record || !record->hasPublished()) return 0;
    const std::string& text = record->korvunPublishId();
    int64_t id = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The id counts only when the whole text is one positive number that fits 64 bits. "4815"
    // gives 4815; "4815x" stops before the end, "-3" fails the sign test, and empty or overflowing
    // text sets an error code, so all of these give 0, the same answer as an unpublished folder.
    return problem == std::errc() && end == text.data() + text.size() && id > 0 ? id : 0;
}

void MenuScenarioBrowser3d::GoAccount()
{
    korvun::engine::SoundController::Click();
    if (!account) return;
    // Set again before each use of the account, here and in the publish and take-down handlers, so
    // that it follows the sharing root in force at that moment.
    account->rootURL = AccountRootOf(korvunUGC->rootURL);
    if (auto* panel = accountPanel.Get()) panel->Show();
}

// Derives everything from the current selection, the record on disk and the account, so it has to
// be called again after any of them, or the publishing flag, changes.
void MenuScenarioBrowser3d::RefreshPublishButtons()
{
    const ScenarioBrowserEntry* row = selectedScenario();
    // The null test must stand before the path is read, and the next line relies on this result
    // before it touches the row.
    const bool local = displayType == ListType::Local && row != nullptr && !row->path.empty();
    const int64_t published = local ? PublishedId(row->path) : 0;
    ShowPart(publishButton, local);
    ShowPart(takeDownButton, published != 0);
    SetCaption(publishButton.Get(), published != 0 ? Locale::Text("Update") : Locale::Text("Publish"));
    // During a request the buttons keep their place but stop responding; visibility depends on the
    // selection alone.
    for (eng::Button* button : { publishButton.Get(), takeDownButton.Get() })
        if (button) button->interactable = !publishing;
    if (auto* button = accountButton.Get())
        SetCaption(button,
            account && account->isLoggedIn() ? Locale::Text("Account: {0}", account->username)
                                             : Locale::Text("Log In"));
}

// Runs as a chain of callbacks: read the folder's meta, load the scenario, send it, save the
// publication record, and for a first publication send a follow-up update. Once the publishing
// flag is set, each branch ends in the finish lambda, which clears it again.
void MenuScenarioBrowser3d::GoPublish()
{
    const ScenarioBrowserEntry* row = selectedScenario();
    if (publishing || displayType != ListType::Local || !row || !account) return;
    korvun::engine::SoundController::Click();
    account->rootURL = AccountRootOf(korvunUGC->rootURL);
    if (!account->isLoggedIn()) {
        if (auto* panel = accountPanel.Get()) panel->Show(Locale::Text("Log in to publish \"{0}\".", row->title));
        return;
    }
    // The path, and further down the title, are copied because the callbacks may run after the
    // selection or the list has changed; the row pointer itself is not carried into them.
    const fs::path folder = row->path;
    auto meta = ReadMeta(folder);
    if (meta.HasError()) {
        ShowErrorPopup(Locale::Text("\"{0}\" cannot be published: {1}", row->title, meta.ErrorText()));
        return;
    }
    publishing = true;
    RefreshPublishButtons();
    const eng::Handle<MenuPopup> waiting = MenuPopup::ShowLoading(PopupRoot(), Locale::Text("Publishing"), "", {});
    auto client = std::make_shared<KorvunUGC>(korvunUGC->rootURL, account);
    const std::string author = account->username;
    const std::string scenarioTitle = row->title;
    // The screen owns the shared flag, so this weak pointer expires with it. The callbacks test it
    // before they touch any member through the captured this.
    auto alive = std::weak_ptr<bool>(m_publishingAlive);
    // An empty error string means success. The flag is cleared before the refresh, because the
    // refresh reads it to make the buttons respond again.
    auto finish = [this, alive, waiting, scenarioTitle](const std::string& error) {
        if (alive.expired()) return;
        publishing = false;
        if (MenuPopup* shown = waiting.Get(); shown && !shown->IsClosed()) shown->Close();
        RefreshPublishButtons();
        if (!error.empty()) {
            ShowErrorPopup(error);
            return;
        }
        MenuPopup::Show(PopupRoot(), Locale::Text("Published"),
            Locale::Text("\"{0}\" is on the sharing server for every player to find.", scenarioTitle),
            Locale::Text("Ok"));
    };
    // The loader gets the directory that holds the scenario folder, and the meta tells it which
    // scenario to load: for a folder "maps/Harbor" it is built on "maps".
    ScenarioLoader(folder.parent_path().string())
        .Load(meta.GetValue(), [client, folder, author, finish](Error<Scenario> loaded) {
            if (loaded.HasError()) {
                finish(Locale::Text("The scenario could not be read: {0}", loaded.ErrorText()));
                return;
            }
            // This reference lives only as long as the callback's own argument, so the later
            // answers work from the captured copy of serverMeta instead.
            const Scenario& scenario = loaded.GetValue();
            KorvunUGC::ScenarioServerMeta serverMeta;
            serverMeta.author = author;
            serverMeta.title = scenario.meta.title;
            serverMeta.description = scenario.meta.description;
            serverMeta.tags = scenario.GetTags();
            serverMeta.dateUpdated
                = KorvunUGC::WriteUsDate(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
            // Decided before the request goes out, since the answer below writes a publication
            // record into this same folder.
            const bool created = KorvunUGC::ScenarioServerMetaKorvun::GetID(folder.string()) == 0;
            client->PublishOrUpdateScenario(
                folder.string(), PreviewFileOf(scenario), serverMeta,
                [client, folder, finish, created, serverMeta](const Error<KorvunUGC::ScenarioServerMeta>& result) {
                    if (result.HasError()) {
                        finish(result.ErrorText());
                        return;
                    }
                    // The record beside the scenario is what later updates and the take-down go by.
                    PublishItem record = PublishItem::LoadLocalItem(folder.string()).value_or(PublishItem());
                    // Starting from the existing record keeps its other fields. The id is stored
                    // as decimal text, the form PublishedId parses back. Saving does not depend on
                    // the screen, so a publication is remembered even if the player has left, and
                    // it comes before finish so that the refreshed button reads "Update".
                    record.set_korvunPublishId(std::to_string(result.GetValue().uniqId));
                    record.set_hasPublished(true);
                    record.set_localTicksLastPublished(com::korvunworks::foundation::MetaVariables::UtcTicksNow());
                    PublishItem::SaveLocalItem(folder.string(), record);
                    if (!created) {
                        finish({});
                        return;
                    }
                    // A creation carries only the author, title and description: the tags and the rest follow at
                    // once as the new entry's first update.
                    client->PublishOrUpdateScenario(
                        folder.string(), "", serverMeta,
                        [finish](const Error<KorvunUGC::ScenarioServerMeta>& updated) {
                            // If this second step fails, the player sees its error, yet the saved
                            // record stands and the scenario still counts as published.
                            finish(updated.HasError() ? updated.ErrorText() : std::string());
                        },
                        true);
                },
                false);
        });
}

void MenuScenarioBrowser3d::GoTakeDown()
{
    const ScenarioBrowserEntry* row = selectedScenario();
    if (publishing || displayType != ListType::Local || !row || !account) return;
    // Taken before the question is shown and captured by value, so the confirmation acts on the
    // scenario named in the popup even if the selection has moved.
    const int64_t id = PublishedId(row->path);
    if (id == 0) return;
    korvun::engine::SoundController::Click();
    account->rootURL = AccountRootOf(korvunUGC->rootURL);
    if (!account->isLoggedIn()) {
        if (auto* panel = accountPanel.Get()) panel->Show(Locale::Text("Log in to take \"{0}\" down.", row->title));
        return;
    }
    const std::string folder = row->path;
    const std::string scenarioTitle = row->title;
    MenuPopup::Show(
        PopupRoot(), Locale::Text("Take Down"),
        Locale::Text("Take \"{0}\" off the sharing server? Players who downloaded it keep their copy.", scenarioTitle),
        Locale::Text("Take Down"), Locale::Text("Cancel"),
        [this, folder, scenarioTitle, id](MenuPopup&) {
            // Set only on confirmation, so cancelling leaves the buttons as they were.
            publishing = true;
            RefreshPublishButtons();
            auto client = std::make_shared<KorvunUGC>(korvunUGC->rootURL, account);
            auto alive = std::weak_ptr<bool>(m_publishingAlive);
            client->DeleteScenario(
                std::to_string(id),
                [this, alive, client, folder, scenarioTitle](const std::string&, const Error<>& result) {
                    if (alive.expired()) return;
                    publishing = false;
                    // On failure the record stays untouched, so the scenario still counts as
                    // published and the take-down can be tried again.
                    if (result.HasError()) {
                        RefreshPublishButtons();
                        ShowErrorPopup(result.ErrorText());
                        return;
                    }
                    if (auto record = PublishItem::LoadLocalItem(folder)) {
                        record->set_korvunPublishId("");
                        // With this flag false PublishedId returns 0, which hides the take-down
                        // button and turns the other caption back to "Publish". The refresh must
                        // follow the save because it reads the record from disk.
                        record->set_hasPublished(false);
                        PublishItem::SaveLocalItem(folder, *record);
                    }
                    RefreshPublishButtons();
                    MenuPopup::Show(PopupRoot(), Locale::Text("Taken Down"),
                        Locale::Text("\"{0}\" is no longer on the sharing server.", scenarioTitle), Locale::Text("Ok"));
                },
                true);
        },
        [](MenuPopup&) {});
}

} // namespace korvun::game
