/*
 * Builds and fills the screen that reports how a game ended and offers ways to share it, replay it
 * or move on. Build creates the widgets with empty values and leaves the screen hidden; Init then
 * takes the launch data and score card of the finished game and writes them into those widgets.
 * The two shared pointers are kept, because the share and replay handlers read them long after
 * Init has returned. The playback buttons stay hidden until OnDidBecomeVisible.
 */
#include "game/menus/MenuEndGame3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/hud/SocialShareCard.h"

#include "foundation/core/Difficulty.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;
using korvun::engine::StateSprite;

namespace {

// A widget that is gone is passed over, so Init can fill the rest without checking each label.
void SetText(const eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* shown = label.Get()) shown->SetText(text);
}

// Every state takes the sprite the image has at this moment and differs only in colour, so a
// sprite has to be set on the image before this call.
StateSprite& AddStates(eng::Image& image, std::initializer_list<std::pair<const char*, eng::Color>> looks)
{
    StateSprite& states = image.GetEntity().Add<StateSprite>();
    for (const auto& [name, color] : looks) {
        StateSprite::Bundle look(name, image.sprite);
        look.color = color;
        states.AddState(look);
    }
    return states;
}

/// A value row: its caption on the left, the value on the right.
eng::Label& AddValueRow(eng::Transform& root, const char* caption, float y)
{
    // The row's lower edge is y and it is 0.06 high. The value's entity carries the bare caption
    // as its name, and the caption's own entity adds " Caption" to keep the two apart.
    AddLabel(root, std::string(caption) + " Caption", Locale::Text(caption), 22, { 0.08f, y }, { 0.3f, y + 0.06f })
        .alignment
        = eng::TextAlignment::MiddleLeft;
    eng::Label& value = AddLabel(root, caption, "", 22, { 0.3f, y }, { 0.46f, y + 0.06f }, MenuLook::kTitle);
    value.alignment = eng::TextAlignment::MiddleRight;
    return value;
}

} // namespace

MenuEndGame3d& MenuEndGame3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "End Game 3d", "", true);
    MenuEndGame3d& screen = rect.GetEntity().Add<MenuEndGame3d>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    eng::Image& banner = AddCard(root, "Result", { 0.08f, 0.86f }, { 0.46f, 0.94f }, MenuLook::kPanel);
    screen.winLoseToggle.emplace_back(
        &AddStates(banner, { { "win", MenuLook::kToggled }, { "lose", MenuLook::kLocked } }));
    screen.scoreTitle
        = &AddLabel(banner.GetEntity().GetTransform(), "Operation", "", 30, { 0, 0 }, { 1, 1 }, MenuLook::kTitle);
    struct Row {
        const char* caption;
        eng::Handle<eng::Label> MenuEndGame3d::*value;
    };
    // Pairs each caption with the member that receives its value label, so a new row needs only an
    // entry here and a SetText in Init. Rows step down by 0.07, from 0.76 for the first to 0.41
    // for the sixth.
    static constexpr std::array<Row, 6> kRows { { { "Peace Progress", &MenuEndGame3d::negotiationPeacePerc },
        { "Turns", &MenuEndGame3d::turns }, { "Government Supporters", &MenuEndGame3d::govSupporterPerc },
        { "Stability", &MenuEndGame3d::stabilityPerc }, { "Reputation", &MenuEndGame3d::authority },
        { "Difficulty", &MenuEndGame3d::difficulty } } };
    for (size_t i = 0; i < kRows.size(); ++i)
        screen.*kRows[i].value = &AddValueRow(root, kRows[i].caption, 0.76f - 0.07f * static_cast<float>(i));
    // One star for each score bound, in the same order, so that Init can use one index for both.
    for (size_t i = 0; i < Constants::scoreBounds.size(); ++i) {
        eng::Image& star = AddPanel(root, "Star " + std::to_string(i), { 0.12f + 0.07f * static_cast<float>(i), 0.26f },
            { 0.12f + 0.07f * static_cast<float>(i), 0.26f }, eng::Color::White(), { 44, 44 });
        // Loaded before AddStates below, which copies the sprite into all three states.
        star.sprite = eng::Resources::LoadSprite("sprites/hud/Star");
        star.preserveAspect = true;
        screen.stars.emplace_back(&AddStates(star,
            { { "full", MenuLook::kShieldOn }, { "winEmpty", MenuLook::kShieldOff },
                { "loseEmpty", MenuLook::kLocked } }));
    }
    screen.totalScore = &AddLabel(root, "Total Score", "", 28, { 0.08f, 0.14f }, { 0.46f, 0.2f }, MenuLook::kTitle);
    eng::Image& portrait = AddPanel(root, "Governor", { 0.54f, 0.7f }, { 0.64f, 0.88f }, eng::Color::White());
    portrait.preserveAspect = true;
    StateSprite& governors = portrait.GetEntity().Add<StateSprite>();
    for (const Partner* partner : Partner::All())
        if (partner != nullptr)
            governors.AddState(StateSprite::Bundle(partner->ident, LoadPortrait(partner->GetImage())));
    screen.governor = &governors;
    for (int32_t i = 0; i < 6; ++i) {
        const float x = 0.66f + 0.05f * static_cast<float>(i);
        // The icon sits inside a slot of its own, and Init shows or hides the slot through the
        // icon's parent. Slots are 0.045 wide and start 0.05 apart, so the sixth ends at 0.955.
        eng::UiRect& slot = AddRect(root, "Advisor " + std::to_string(i), { x, 0.74f }, { x + 0.045f, 0.84f });
        eng::Image& icon = AddPanel(slot.GetTransform(), "Image", { 0, 0 }, { 1, 1 }, eng::Color::White());
        icon.preserveAspect = true;
        screen.staffIcons.emplace_back(&icon);
    }
    screen.socialTitle = &AddLabel(root, "Social Title", Locale::Text("Share your result"), 26, { 0.54f, 0.56f },
        { 0.94f, 0.62f }, MenuLook::kTitle);
    screen.socialDescription = &AddLabel(root, "Social Description", "", 19, { 0.54f, 0.36f }, { 0.94f, 0.55f });
    struct Share {
        const char* caption;
        void (MenuEndGame3d::*go)();
    };
    static constexpr std::array<Share, 3> kShares { { { "Facebook", &MenuEndGame3d::GoFacebook },
        { "Twitter", &MenuEndGame3d::GoTwitter }, { "Share", &MenuEndGame3d::GoGeneric } } };
    for (size_t i = 0; i < kShares.size(); ++i) {
        eng::Button& button = AddButton(root, kShares[i].caption, Locale::Text(kShares[i].caption),
            { 0.6f + 0.14f * static_cast<float>(i), 0.3f }, { 160, 48 }, 20);
        // The method pointer is copied into the handler, while the screen is held by reference and
        // must stay where it was added.
        screen.m_clicks.push_back(button.onClick.Connect([&screen, go = kShares[i].go] { (screen.*go)(); }));
    }
    eng::UiRect& controls = AddRect(root, "Playback Controls", { 0.5f, 0.04f }, { 0.96f, 0.14f });
    screen.playbackControls = &controls.GetEntity();
    eng::Button& replay
        = AddButton(controls.GetTransform(), "Replay", Locale::Text("Replay"), { 0.2f, 0.5f }, { 200, 56 });
    // Kept as an entity because Init switches the whole button on or off with the result.
    screen.replayButton = &replay.GetEntity();
    screen.m_clicks.push_back(replay.onClick.Connect([&screen] { screen.GoPlayAgain(); }));
    eng::Button& next
        = AddButton(controls.GetTransform(), "Next Level", Locale::Text("Next Level"), { 0.7f, 0.5f }, { 220, 56 });
    screen.m_clicks.push_back(next.onClick.Connect([&screen] { screen.GoNextLevel(); }));
    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.m_clicks.push_back(back.onClick.Connect([&screen] { screen.GoBack(); }));
    // The ways on show once the screen stands.
    controls.GetEntity().SetActive(false);
    rect.GetEntity().SetActive(false);
    return screen;
}

// Shares ownership of both records, so they outlive the caller's copies. It can be called again
// for another game: each widget it fills is set afresh, including advisor slots hidden the last
// time.
void MenuEndGame3d::Init(std::shared_ptr<const LaunchData> game, std::shared_ptr<const ScoreCard> card)
{
    launchData = std::move(game);
    scoreCard = std::move(card);
    // GoPlayAgain and GoNextLevel set this flag on the way out, so it is cleared for the new
    // result.
    ignoredByBackButton = false;
    // Both pointers have been replaced by now, but without a card the widgets keep what they
    // showed before.
    if (!scoreCard) return;
    const ScoreCard& shown = *scoreCard;
    for (size_t i = 0; i < winLoseToggle.size(); ++i) {
        if (StateSprite* toggle = winLoseToggle[i].Get())
            toggle->SwitchState(shown.gameWin ? "win" : "lose");
        else
            Log::Error("winLoseToggle at index {0} is null.", static_cast<int32_t>(i));
    }
    SetText(scoreTitle, Locale::Text("Operation {operation}"));
    SetText(socialDescription, korvun::engine::Format("\"{0}\"", GetEndGameMessage(false)));
    SetText(negotiationPeacePerc, Locale::Percent(shown.negotiation_peace_perc, 0, false));
    SetText(govSupporterPerc, Locale::Percent(shown.gov_supporter_perc, 0, false));
    SetText(stabilityPerc, Locale::Percent(shown.stability_perc, 0, false));
    SetText(turns, Locale::Number(static_cast<int32_t>(shown.gameturn), false));
    SetText(authority, Locale::Number(static_cast<int32_t>(shown.authority), false));
    // Active cheats take the place of the level's name, so the level is not shown for such a game.
    SetText(difficulty,
        shown.cheats ? Locale::Text("Cheats active") : korvun::engine::Difficulty::ByName(shown.difficulty));
    // Replay is offered only after a loss.
    if (eng::Entity* replay = replayButton.Get()) replay->SetActive(!shown.gameWin);
    SetText(totalScore, Locale::Text("Total Points: {0}", Locale::Number(static_cast<int32_t>(shown.score), false)));

    const size_t last = Constants::maxBounds.size() - 1;
    if (shown.difficulty < 0 || static_cast<size_t>(shown.difficulty) > last)
        Log::Debug("difficulty index is highter than maxBounds, capping to max");
    // The negative case is raised to 0 before the cast, which would otherwise turn it into a huge
    // index. So -1 reads the first entry, and a level past the end reads the last.
    const float base = Constants::maxBounds[std::min(static_cast<size_t>(std::max(shown.difficulty, 0)), last)];
    for (size_t i = 0; i < stars.size() && i < Constants::scoreBounds.size(); ++i) {
        // A loss empties every star whatever the score. After a win a star fills once the score
        // reaches its share of the base, equality included: were the base 1000 and the bound 0.5,
        // it would be full from 500 up.
        const char* state = !shown.gameWin                    ? "loseEmpty"
            : base * Constants::scoreBounds[i] <= shown.score ? "full"
                                                              : "winEmpty";
        if (StateSprite* star = stars[i].Get()) star->SwitchState(state);
    }

    // Advisors in the table's order, one icon each while icons last.
    size_t icon = 0;
    if (launchData) {
        for (const Staff* member : Staff::All()) {
            if (icon >= staffIcons.size()) break;
            // Staff who did not take part use up no icon, so the pictures stand side by side
            // without gaps.
            if (member == nullptr || !launchData->staff.Get(member->GetOrdinal())) continue;
            if (eng::Image* picture = staffIcons[icon].Get()) {
                picture->sprite = LoadPortrait(member->image);
                picture->color = Staff::GetColor(*member);
                // The slot may have been hidden by an earlier Init with fewer advisors.
                if (eng::Transform* holder = picture->GetEntity().GetTransform().Parent())
                    holder->GetEntity().SetActive(true);
            }
            // Counts the slot even when its icon is gone, so the next advisor moves on to the next
            // slot.
            ++icon;
        }
        // Without a partner the portrait keeps the state it had.
        if (StateSprite* face = governor.Get(); face != nullptr && launchData->partner != nullptr)
            face->SwitchState(launchData->partner->ident);
    }
    // Hides the slots left over: with four advisors, the fifth and sixth. Without launch data the
    // count is still 0 and all of them are hidden.
    for (; icon < staffIcons.size(); ++icon)
        if (eng::Image* picture = staffIcons[icon].Get())
            if (eng::Transform* holder = picture->GetEntity().GetTransform().Parent())
                holder->GetEntity().SetActive(false);
}

// Not const, because a loss advances m_draws to pick the wording.
std::string MenuEndGame3d::GetEndGameMessage(bool withHashTags)
{
    if (!scoreCard) {
        Log::Error("Score card is not initialised!");
        return "SCORECARD ERROR";
    }
    // The space is part of the suffix, so a message without hashtags has no trailing blank.
    const std::string suffix = withHashTags ? " #quellmark" : "";
    if (scoreCard->gameWin)
        return korvun::engine::Format("{0} {1}{2}",
            Locale::Text("My operation, {operation} defeated the Insurgency and stabilised the region."),
            SocialShareCard::ReputationLine(scoreCard->authority), suffix);
    std::string line;
    // The second draw happens only if this one fails, so the chances are 0.3 for fleeing, 0.7 *
    // 0.5 = 0.35 for hiding and the remaining 0.35 for being locked up.
    if (m_draws.Chance(0.3f))
        line = Locale::Text("My operation, {operation} failed to defeat the Insurgency. My reputation is destroyed and "
                            "I've had to flee the country.");
    else if (m_draws.Chance(0.5f))
        line = Locale::Text("My operation, {operation} failed to defeat the Insurgency. My reputation is destroyed and "
                            "I've had to go into hiding.");
    else
        line = Locale::Text("My operation, {operation} failed to defeat the Insurgency. My reputation is destroyed and "
                            "I've been been locked up.");
    return korvun::engine::Format("{0}{1}", line, suffix);
}

std::string MenuEndGame3d::GetShareUrl()
{
    // Without launch data the helper is given a null pointer and an empty message, and
    // GetEndGameMessage is not called.
    return VeskoUtils::GetShareUrl(launchData.get(), launchData ? GetEndGameMessage(false) : std::string());
}

void MenuEndGame3d::GoFacebook()
{
    SoundController::Click();
    // Facebook gets the text without hashtags; GoTwitter and GoGeneric ask for them.
    const std::string message = GetEndGameMessage(false);
    VeskoUtils::FacebookShare(message, GetShareUrl());
}

void MenuEndGame3d::GoTwitter()
{
    SoundController::Click();
    const std::string message = GetEndGameMessage(true);
    VeskoUtils::TwitterShare(message, GetShareUrl());
}

void MenuEndGame3d::GoGeneric()
{
    SoundController::Click();
    const std::string message = GetEndGameMessage(true);
    VeskoUtils::ShareGeneric(message, GetShareUrl());
}

void MenuEndGame3d::GoPlayAgain()
{
    // The launch data is what a replay starts from, so without it the screen stays as it is.
    if (!launchData) {
        Log::Warning("ExitData is not initialised, cannot replay game!");
        return;
    }
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    // The launcher gets a copy of its own: the kept data is const and shared, and what the menus
    // set on the launcher must not alter the record of the finished game.
    root->launcher = std::make_shared<LaunchData>(*launchData);
    if (MenuScreen* preloader = root->setupScreens.preloader.Get()) {
        // Set only when there is a screen to go to, since otherwise this one stays in front. Init
        // clears it again.
        ignoredByBackButton = true;
        root->GoForwardWithSound(*preloader);
    }
}

void MenuEndGame3d::GoNextLevel()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    // Leaves the launcher as it is, unlike GoPlayAgain, and goes straight to the map selection.
    if (MenuScreen* maps = root->exitScreens.mapSelect.Get()) {
        ignoredByBackButton = true;
        root->GoForwardWithSound(*maps);
    }
}

void MenuEndGame3d::GoBack()
{
    if (DoRUV* root = doRUV.Get()) root->GoBackwardWithSound();
}

void MenuEndGame3d::OnDidBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnDidBecomeVisible(previous, forward);
    // Counterpart of the SetActive(false) in Build: the buttons inside cannot be pressed before
    // the screen is fully up.
    if (eng::Entity* controls = playbackControls.Get()) controls->SetActive(true);
}

} // namespace korvun::game
