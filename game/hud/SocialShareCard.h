#pragma once

#include "game/app/settings/ButtonEvents.h"

#include "foundation/core/Rand.h"
#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Label;
} // namespace eng

namespace korvun::game {

class GameOverWindow;
class ScoreCard;
class WorldController;

/// The share card ("social" on the phone; a panel of the statistics card on the desktop): a short first-person
/// message about the finished game, shown and handed with its link and a picture of the result to the platform's
/// sharing. Campaign games have none.
class SocialShareCard : public korvun::engine::Card<GameOverWindow> {
    ENG_SCRIPT(SocialShareCard, 0)
    ENG_METHODS(GoFacebook, GoTwitter, GoGeneric, ShowNotAvailable)

public:
    /// The picture's size in pixels.
    static constexpr int kPictureWidth = 480;
    static constexpr int kPictureHeight = 240;
    /// Where the result's picture is written, under the persistent data folder.
    static constexpr const char* kPictureFile = "share/result.png";
    /// What the platform answers when the asked application is not installed.
    static constexpr int kNotInstalled = 1;

    /// The message about the game the world plays; the hashtag closes it when asked (a weekly challenge's
    /// message carries it always). The loss lines are drawn anew on each call, from the presentation's own
    /// generator (never the game's, so a finished game's records replay).
    static std::string GetEndGameMessage(
        const ScoreCard& card, const WorldController* world, bool withHashTags, korvun::engine::IRand& draws);
    /// A won game's closing line by the end reputation.
    static std::string ReputationLine(float authority);
    /// The link shared with the message.
    static std::string GetShareUrl(const ScoreCard& card, const WorldController* world, korvun::engine::IRand& draws);
    /// Draws the result's picture (its colour, score stars and reputation bar) and writes it as PNG; the file,
    /// or the writer's reason when it could not be written.
    static std::optional<std::filesystem::path> WriteSharePicture(const ScoreCard& card, std::string* failure);

    std::string GetEndGameMessage(bool withHashTags) const;
    std::string GetShareUrl() const;
    void InitWithScoreCard(const ScoreCard& card);
    void GoFacebook();
    void GoTwitter();
    void GoGeneric();
    void ShowNotAvailable();
    bool OnBackButton(const ButtonEvents::Key& key);
    /// The last answer of the platform's sharing; none before the first share.
    std::optional<int> lastShareAnswer;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> description;
    eng::Handle<ButtonEvents> buttonEvents;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    const ScoreCard* ShownCard() const;
    mutable korvun::engine::Rand m_draws; ///< The loss lines' draws.
    const WorldController* World() const;
    /// Writes the picture, then hands the message and link to one of the platform's shares; its answer.
    int ShareWith(bool withHashTags, int (*share)(std::string_view, std::string_view));
};

} // namespace korvun::game
