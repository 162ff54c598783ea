#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace eng {
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

struct GamesInProgressMessage;

/// The header bar of the multiplayer screens: the screen's title and the number of two-player games in progress,
/// asked of the game service every few seconds by whichever bar is shown, the last count shared by all.
class MultiplayerMenuGamesInProgress : public eng::Script {
    ENG_SCRIPT(MultiplayerMenuGamesInProgress, 0)

public:
    static MultiplayerMenuGamesInProgress& Build(eng::Transform& screen);

    /// The count shown for n games: n × 1.4 rounded (halves to even), plus 3.
    static int32_t ShownCount(int32_t numGames);
    void UpdateText(int32_t numGames);
    void UpdateTitle(bool isCoop);
    void UpdateTitleSetup(bool isCoop);
    void UpdateTitleMapSelect(bool isCoop);
    void OnGamesInProgressRetrieved(const GamesInProgressMessage& message);

    eng::Handle<eng::Label> titleText;
    eng::Handle<eng::Label> gamesInProgressText;
    float textRefreshDelaySeconds = 30.0f;

    /// Shared by every bar: the last count received and the real time of the last request.
    static inline int32_t cachedGamesInProgress = 0;
    static inline double lastTextUpdateTime = std::numeric_limits<double>::lowest();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void SetTitle(const char* english);
    std::optional<uint64_t> m_subscription;
};

} // namespace korvun::game
