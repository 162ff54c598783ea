/*
 * Fills the header bar of the multiplayer screens and keeps its game count fresh. OnFrame asks the
 * shared downloader for a new number once the delay has run out; the reply comes back through the
 * callback registered in OnCreated, goes into the static cache and is written to the label. Since
 * the cache and the time of the last request are static, bars share one request rhythm, and one
 * built or enabled later starts from the last known count.
 */
#include "game/menus/MultiplayerMenuGamesInProgress.h"

#include "game/menus/MenuWidgets.h"

#include "game/app/platform/WebMessages.h"
#include "game/app/settings/ServerMessages.h"

#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;

MultiplayerMenuGamesInProgress& MultiplayerMenuGamesInProgress::Build(eng::Transform& screen)
{
    eng::UiRect& rect = AddRect(screen, "Games In Progress Bar", { 0, 0.9f }, { 1, 1 });
    eng::Label& title = AddLabel(rect.GetTransform(), "Title", "", 30, { 0.03f, 0 }, { 0.7f, 1 }, MenuLook::kTitle);
    title.alignment = eng::TextAlignment::MiddleLeft;
    eng::Label& count = AddLabel(rect.GetTransform(), "Games In Progress", "", 20, { 0.7f, 0 }, { 0.97f, 1 });
    count.alignment = eng::TextAlignment::MiddleRight;
    MultiplayerMenuGamesInProgress& bar = rect.GetEntity().Add<MultiplayerMenuGamesInProgress>();
    bar.titleText = &title;
    bar.gamesInProgressText = &count;
    // Has to follow the handle assignments, because UpdateText does nothing while the count label
    // is missing.
    bar.UpdateText(cachedGamesInProgress);
    return bar;
}

int32_t MultiplayerMenuGamesInProgress::ShownCount(int32_t numGames)
{
    // For 4 games, 5.6 rounds to 6 and the result is 9; 0 games give 3, which is also what the bar
    // reads before the first reply.
    const float scaled = static_cast<float>(numGames) * 1.4f;
    return static_cast<int32_t>(std::nearbyint(scaled)) + 3;
}

void MultiplayerMenuGamesInProgress::UpdateText(int32_t numGames)
{
    if (gamesInProgressText)
        gamesInProgressText->SetText(
            Locale::Text("{0} games in progress", Locale::Number(ShownCount(numGames), false)));
}

void MultiplayerMenuGamesInProgress::SetTitle(const char* english)
{
    if (titleText) titleText->SetText(Locale::Text(english));
}

void MultiplayerMenuGamesInProgress::UpdateTitle(bool)
{
    SetTitle("Multiplayer | <size=18>{gameMode}</size>");
}

void MultiplayerMenuGamesInProgress::UpdateTitleSetup(bool)
{
    SetTitle("Multiplayer | <size=18>{gameMode} — Game Setup</size>");
}

void MultiplayerMenuGamesInProgress::UpdateTitleMapSelect(bool)
{
    SetTitle("Multiplayer | <size=18>{gameMode} — Region & Governor Select</size>");
}

void MultiplayerMenuGamesInProgress::OnGamesInProgressRetrieved(const GamesInProgressMessage& message)
{
    cachedGamesInProgress = message.numGames;
    UpdateText(cachedGamesInProgress);
}

void MultiplayerMenuGamesInProgress::OnCreated()
{
    m_subscription = DownloadGamesInProgress::sharedInstance().SubscribeSuccessCallback(
        [this](const GamesInProgressMessage& message) { OnGamesInProgressRetrieved(message); });
    UpdateText(cachedGamesInProgress);
}

void MultiplayerMenuGamesInProgress::OnEnabled()
{
    UpdateText(cachedGamesInProgress);
}

void MultiplayerMenuGamesInProgress::OnFrame()
{
    const double now = eng::Time::realtimeSinceStartup();
    if (now - lastTextUpdateTime <= static_cast<double>(textRefreshDelaySeconds)) return;
    // Stamped when the request starts, not when a reply arrives, so a slow or failed download
    // waits out the full delay too.
    lastTextUpdateTime = now;
    DownloadGamesInProgress::sharedInstance().BeginDownload(&GetEntity().GetScene().GetEngine(), 0.0f);
}

void MultiplayerMenuGamesInProgress::OnDestroyed()
{
    // The callback captures this bar, so it must not stay registered once the bar is gone.
    if (m_subscription) DownloadGamesInProgress::Unsubscribe(*m_subscription);
    m_subscription.reset();
}

} // namespace korvun::game
