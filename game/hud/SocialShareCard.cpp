/*
 * Turns a finished game's score card into a first-person message, a link and a picture, and hands
 * message and link to a platform share function. The static functions work from a card and a world
 * that may be null; the member overloads look both up through the parent window on each call, so
 * no message is kept between showing and sharing. The sharing buttons meet in ShareWith, which
 * writes the picture to its fixed file before it calls the platform. For Facebook and Twitter the
 * answer kNotInstalled opens a popup that can lead on to the generic share.
 */
#include "game/hud/SocialShareCard.h"

#include "game/hud/EndGameCard.h"
#include "game/hud/GameOverWindow.h"

#include "game/app/platform/WebMessages.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"
#include "game/windows/MenuPopup.h"
#include "game/world/WorldController.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "platform/NativeTools.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/io/Folders.h"
#include "eng/io/Png.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

constexpr const char* kHashTag = " #quellmark";

std::string ScenarioTitle(const LaunchData& game)
{
    // Reads game.scenario unchecked, so callers get here only after isScenario() has held.
    return Locale::SingleQuoteStart() + game.scenario->meta.title + Locale::SingleQuoteEnd();
}

std::string LossLine(korvun::engine::IRand& draws)
{
    // The second draw splits what the first leaves: with Chance(p) true at probability p, the
    // lines come up at 0.3, 0.7 * 0.5 = 0.35 and 0.35.
    if (draws.Chance(0.3f))
        return Locale::Text("My operation, {operation} failed to defeat the Insurgency. My reputation is destroyed and "
                            "I've had to flee the country.");
    if (draws.Chance(0.5f))
        return Locale::Text("My operation, {operation} failed to defeat the Insurgency. My reputation is destroyed and "
                            "I've had to go into hiding.");
    return Locale::Text("My operation, {operation} failed to defeat the Insurgency. My reputation is destroyed and "
                        "I've been locked up.");
}

/// Fills a rectangle of the picture (rows from the top) with one colour.
void Fill(std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1, std::array<uint8_t, 4> colour)
{
    const int width = SocialShareCard::kPictureWidth;
    // x1 and y1 are exclusive. Overhanging rectangles are clipped, and empty or reversed ones draw
    // nothing. The buffer has to hold the whole picture: pixel (2, 1) starts at byte (1 * 480 + 2)
    // * 4 = 1928.
    for (int y = std::max(0, y0); y < std::min(SocialShareCard::kPictureHeight, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            std::copy(colour.begin(), colour.end(), rgba.begin() + (static_cast<size_t>(y) * width + x) * 4);
}

} // namespace

std::string SocialShareCard::ReputationLine(float authority)
{
    // Tested from the top down with strict bounds, so a value on a bound falls to the next line:
    // 60 gives the film, 40 the book and 10 the arrest.
    if (authority > 60.0f) return Locale::Text("Next step - I'm running for President!");
    if (authority > 40.0f) return Locale::Text("Now someone is making a film about me!");
    if (authority > 15.0f) return Locale::Text("Now someone is writing a book about me!");
    if (authority > 10.0f) return Locale::Text("Unfortunately, no one likes me");
    return Locale::Text("Unfortunately, everyone hates me and I've been arrested!");
}

std::string SocialShareCard::GetEndGameMessage(
    const ScoreCard& card, const WorldController* world, bool withHashTags, korvun::engine::IRand& draws)
{
    // Null without a world or its launch data; the message is then that of an ordinary game,
    // neither speed run, challenge nor scenario.
    const LaunchData* game = world != nullptr && world->launchdata != nullptr ? world->launchdata.get() : nullptr;
    const std::string suffix = withHashTags ? kHashTag : "";
    const bool speedrun = game != nullptr && game->isSpeedrun;
    std::string opening = Locale::Text("My operation, {operation} defeated the Insurgency and stabilised the region.");
    // Only a win outside challenges and scenarios uses the opening. The second text is thus for a
    // speed run won without a new best; a lost one gets the loss lines further down.
    if (speedrun)
        opening = card.new_best_speed
            ? Locale::Text("I've beaten my Speed Run record in Vesko with My Operation, {operation}, in {region} in "
                           "{turns} turns.")
            : Locale::Text("I failed by {negturns} turns to beat my Speed Run record in Vesko. My Operation, "
                           "{operation}, stabilised {region} in {turns} turns.");
    const bool challenge = game != nullptr && game->isChallenge();
    const bool scenario = game != nullptr && game->isScenario();
    if (card.gameWin) {
        // Challenges are answered first and without the suffix, since their text already ends in
        // the hashtag and would otherwise carry it twice.
        if (challenge)
            return Locale::Text("Operation {operation} was a glorious success. My score was {SCORE} for this week's "
                                "{challenge_type} #quellmark");
        if (!scenario) {
            const std::string closing = speedrun ? std::string() : SocialShareCard::ReputationLine(card.authority);
            return korvun::engine::Format("{0} {1}{2}", opening, closing, suffix);
        }
        const std::string text = game->isCustomScenario()
            ? Locale::Text("My operation, {operation} succeeded in the {0} scenario in Vesko. Make your own, in "
                           "the Scenario Creator!",
                ScenarioTitle(*game))
            : Locale::Text("My operation, {operation} succeeded in the {0} scenario in Vesko.", ScenarioTitle(*game));
        return text + suffix;
    }
    if (challenge)
        return Locale::Text("Operation {operation} was a deeply humiliating failure. I failed this week's "
                            "{challenge_type} #quellmark");
    if (!scenario) {
        // Only a reputation run out is the story of a ruined name; a partner's leaving or a fallen region is not.
        if (card.reason == ScoreCard::CustomReason::PlayerDisconnect)
            return Locale::Text("My operation, {operation} ended when the other player left the match.") + suffix;
        // Zero itself counts as run out: 0.5 gives the neutral line, 0 a drawn one. The disconnect
        // is tested earlier, so it is told as such even when the reputation is gone too.
        if (card.authority > 0.0f)
            return Locale::Text("My operation, {operation} failed to defeat the Insurgency.") + suffix;
        return LossLine(draws) + suffix;
    }
    const std::string text = game->isCustomScenario()
        ? Locale::Text("My operation, {operation} failed the {0} scenario in Vesko. Make your own, in the Scenario "
                       "Creator!",
            ScenarioTitle(*game))
        : Locale::Text("My operation, {operation} failed the {0} scenario in Vesko.", ScenarioTitle(*game));
    return text + suffix;
}

std::string SocialShareCard::GetShareUrl(
    const ScoreCard& card, const WorldController* world, korvun::engine::IRand& draws)
{
    const LaunchData* game = world != nullptr && world->launchdata != nullptr ? world->launchdata.get() : nullptr;
    // A custom scenario is shared with the store's link alone; no message is built, so no draw is
    // used.
    if (game != nullptr && game->isCustomScenario()) return Constants::ScenarioCreatorStoreURL();
    std::string region = game != nullptr && game->meta != nullptr ? game->meta->ident : "";
    std::transform(region.begin(), region.end(), region.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Text that cannot be escaped becomes an empty parameter, so the link still comes out whole.
    const auto escaped
        = [](const std::string& text) { return korvun::Utils::EscapeUrlParameters(text).value_or(std::string()); };
    // No hashtag is asked for, but a challenge's text has one anyway. It has to go through the
    // escaping, as a bare '#' would start the URL's fragment and cut off the region.
    return GameServiceEndpoint::BaseUrl() + "/quellmark/share/generic"
        + korvun::engine::Format("?title={0}&description={1}&region={2}", escaped("Vesko"),
            escaped(GetEndGameMessage(card, world, false, draws)), escaped(region));
}

std::optional<std::filesystem::path> SocialShareCard::WriteSharePicture(const ScoreCard& card, std::string* failure)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(kPictureWidth) * kPictureHeight * 4);
    const std::array<uint8_t, 4> ground
        = card.gameWin ? std::array<uint8_t, 4> { 38, 92, 56, 255 } : std::array<uint8_t, 4> { 110, 34, 30, 255 };
    // The ground comes first: Fill overwrites and does not blend, so later rectangles lie on top.
    Fill(rgba, 0, 0, kPictureWidth, kPictureHeight, ground);
    Fill(rgba, 0, 0, kPictureWidth, 12, { 236, 199, 92, 255 });
    // One star box per threshold, filled as the statistics card fills its stars.
    const size_t difficulty
        = std::min<size_t>(static_cast<size_t>(std::max(card.difficulty, 0)), Constants::maxBounds.size() - 1);
    for (size_t star = 0; star < Constants::scoreBounds.size(); ++star) {
        // Boxes are 64 wide with a gap of 20, so they start at 40, 124, 208 and so on. A fifth
        // would end at 440, level with the reputation bar.
        const int x = 40 + static_cast<int>(star) * 84;
        // Reaching the bound exactly is enough: with a maximum of 1000 and a bound of 0.5, 500
        // fills the box and 499 does not. A lost game fills none. The difficulty was clamped to
        // the table, so a negative one uses the first entry and one too large the last.
        const bool full = card.gameWin && card.score >= Constants::maxBounds[difficulty] * Constants::scoreBounds[star];
        Fill(rgba, x, 60, x + 64, 124, { 20, 22, 28, 255 });
        if (full) Fill(rgba, x + 6, 66, x + 58, 118, { 236, 199, 92, 255 });
    }
    // The reputation at the end, as a bar of the whole width.
    const int reputation = static_cast<int>(std::clamp(card.authority, 0.0f, 100.0f) / 100.0f * (kPictureWidth - 80));
    Fill(rgba, 40, 170, kPictureWidth - 40, 196, { 20, 22, 28, 255 });
    // The bar has 400 pixels for 0 to 100, so an authority of 25 reaches from 40 to 140. Values
    // outside that range are clamped, and at 0 the rectangle is empty.
    Fill(rgba, 40, 170, 40 + reputation, 196, { 230, 230, 220, 255 });
    const std::filesystem::path file = eng::PersistentFolder() / kPictureFile;
    std::error_code ignored;
    // The error is dropped because the write below decides the outcome; the error_code overload
    // keeps a failure from throwing.
    std::filesystem::create_directories(file.parent_path(), ignored);
    const eng::IoResult written = eng::WritePng(file, kPictureWidth, kPictureHeight, rgba);
    if (written.HasError()) {
        if (failure != nullptr) *failure = written.ErrorText();
        return std::nullopt;
    }
    return file;
}

const ScoreCard* SocialShareCard::ShownCard() const
{
    const GameOverWindow* window = parent();
    return window != nullptr ? window->scoreCard() : nullptr;
}

const WorldController* SocialShareCard::World() const
{
    const GameOverWindow* window = parent();
    return window != nullptr ? window->world() : nullptr;
}

std::string SocialShareCard::GetEndGameMessage(bool withHashTags) const
{
    const ScoreCard* card = ShownCard();
    if (card == nullptr) return {};
    // m_draws is mutable because this const method still moves the generator on when a lost game
    // draws its line.
    return GetEndGameMessage(*card, World(), withHashTags, m_draws);
}

std::string SocialShareCard::GetShareUrl() const
{
    const ScoreCard* card = ShownCard();
    if (card == nullptr) return {};
    return GetShareUrl(*card, World(), m_draws);
}

void SocialShareCard::InitWithScoreCard(const ScoreCard& card)
{
    // The card comes from the caller, while the world is still the window's. The hashtag is left
    // out here even though some shares add it.
    if (auto* text = description.Get())
        text->SetText(korvun::engine::Format("\"{0}\"", GetEndGameMessage(card, World(), false, m_draws)));
}

int SocialShareCard::ShareWith(bool withHashTags, int (*share)(std::string_view, std::string_view))
{
    SoundController::Click();
    // A failed write is logged and does not stop the share. Without a card no picture is written,
    // and the platform gets two empty strings.
    if (const ScoreCard* card = ShownCard()) {
        std::string failure;
        if (const auto picture = WriteSharePicture(*card, &failure))
            Log::Info("The result's picture is at {0}", picture->string());
        else
            Log::Warning("The result's picture could not be written: {0}", failure);
    }
    // Both strings are temporaries that live until the call returns, so a share function must copy
    // whatever it needs later.
    lastShareAnswer = share(GetEndGameMessage(withHashTags), GetShareUrl());
    return *lastShareAnswer;
}

void SocialShareCard::GoFacebook()
{
    // Any other answer ends here without a popup and can be read from lastShareAnswer. Accepting
    // the popup runs ShareWith once more through GoGeneric, which writes the picture again and
    // replaces that answer.
    if (ShareWith(false, &platform::NativeTools::FacebookShare) != kNotInstalled) return;
    MenuPopup::Show(MenuPopup::FindRoot(), Locale::Text("Facebook Sharing"),
        Locale::Text("Facebook is not installed :( would you like to see more options?"), Locale::Text("No"),
        Locale::Text("Sure"), {}, [this](MenuPopup&) { GoGeneric(); });
}

void SocialShareCard::GoTwitter()
{
    if (ShareWith(true, &platform::NativeTools::TwitterShare) != kNotInstalled) return;
    MenuPopup::Show(MenuPopup::FindRoot(), Locale::Text("Twitter Sharing"),
        Locale::Text("Twitter is not installed :( would you like to see more options?"), Locale::Text("No"),
        Locale::Text("Sure"), {}, [this](MenuPopup&) { GoGeneric(); });
}

void SocialShareCard::GoGeneric()
{
    // The answer is not looked at, as there is no further way of sharing to fall back to.
    ShareWith(true, &platform::NativeTools::GenericShare);
}

void SocialShareCard::ShowNotAvailable()
{
    MenuPopup::Show(MenuPopup::FindRoot(), Locale::Text("Not Available"),
        Locale::Text("Sharing through social media is not yet available."));
}

bool SocialShareCard::OnBackButton(const ButtonEvents::Key&)
{
    if (layout == nullptr)
        Log::Warning("OnBackButton invoked on SocialShareCard which was never initialised.");
    else
        layout->Switch("end");
    return true;
}

void SocialShareCard::OnEnabled()
{
    // OnDisabled passes the same method with false, so the two calls have to keep naming the same
    // callback.
    ListenForBack(GetEntity().GetScene().GetEngine(), buttonEvents,
        ButtonEvents::ButtonCallback::Of(*this, &SocialShareCard::OnBackButton), true);
}

void SocialShareCard::OnDisabled()
{
    ListenForBack(GetEntity().GetScene().GetEngine(), buttonEvents,
        ButtonEvents::ButtonCallback::Of(*this, &SocialShareCard::OnBackButton), false);
}

void SocialShareCard::Reflect(eng::Fields& f)
{
    f.Add("description", description);
}

} // namespace korvun::game
