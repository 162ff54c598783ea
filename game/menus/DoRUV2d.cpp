/*
 * Runs the phone layout's screen stack and the wide picture behind it. A move forward or back
 * updates the stack, notifies both screens, starts a slide for each and gives the background pan a
 * new target; the frame step then advances the picture's fade and pan. Commands left by the last
 * game are handled here when they concern challenges or an imported scenario, and otherwise go to
 * the base. The rest builds popups for information, rating and confirmation. Answers that may come
 * later reach the menus through handles, which turn empty once the menus are gone.
 */
#include "game/menus/DoRUV2d.h"

#include "game/app/shell/Campaign.h"

#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/tables/Constants.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/ScenarioLaunch.h"

#include "foundation/server/KorvunUGC.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string>

namespace korvun::game {

using com::korvunworks::foundation::IScenarioLauncher;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

// Creates one full-height picture per background under the canvas, then leaves active just the one
// `backgroundIndexCurrent` names. That index may have been set before the pictures existed, since
// `SetBackground` records it even when it finds no picture.
void DoRUV2d::BuildBackgrounds(eng::Transform& canvas)
{
    // One material serves all the pictures, so a single "_Offset" write in `ShowBackgroundAt`
    // reaches each of them and a fade between two shows both at the same pan.
    if (!backgroundMaterial) backgroundMaterial = std::make_shared<eng::Material>(nullptr, "PhoneBackground");
    for (size_t index = 0; index < kBackgrounds; ++index) {
        const std::string name = "Background" + std::to_string(index);
        // As tall as the screen and as wide as the picture is for that height: a panorama the pan looks across.
        eng::Image& picture = AddPanel(canvas, name, { 0.5f, 0 }, { 0.5f, 1 }, { 1, 1, 1, 1 });
        // Behind every screen, whatever was built before.
        picture.GetTransform().SetSiblingIndex(static_cast<int>(index));
        picture.sprite = eng::Resources::LoadSprite("sprites/menu/" + name);
        // The backdrop must not catch touches meant for the controls in front of it.
        picture.raycastTarget = false;
        picture.material = backgroundMaterial;
        backgrounds[index] = &picture;
    }
    for (size_t shown = 0; shown < kBackgrounds; ++shown)
        if (eng::Image* picture = backgrounds[shown].Get())
            picture->GetEntity().SetActive(shown == static_cast<size_t>(backgroundIndexCurrent));
    // The pan step places the pictures only when the interpolator reports a change, so the
    // starting placement has to be made here.
    ShowBackgroundAt(backgroundInterpolator.current);
}

void DoRUV2d::StepBackgroundPan(float dt)
{
    if (korvun::engine::InterpolatorExtensions::Interpolate(backgroundInterpolator, dt))
        ShowBackgroundAt(backgroundInterpolator.current);
}

// Takes an offset as a fraction of the picture, 0.5 being its middle, and sizes and shifts each
// background to match. The pictures are placed whether active or not, so one that fades in later
// already stands at the right pan.
void DoRUV2d::ShowBackgroundAt(eng::Vector2 offset)
{
    if (backgroundMaterial) backgroundMaterial->SetVector("_Offset", { offset.x, offset.y, 0, 0 });
    eng::Vector2 canvas = CanvasSize();
    if (canvas.x <= 0 || canvas.y <= 0) canvas = { 540, 960 };
    for (const eng::Handle<eng::Image>& each : backgrounds) {
        eng::Image* picture = each.Get();
        eng::UiRect* rect = picture != nullptr ? picture->GetEntity().Get<eng::UiRect>() : nullptr;
        if (rect == nullptr) continue;
        float width = canvas.x;
        // Without a sprite, or with one of no height, the picture is just as wide as the canvas,
        // which also avoids a division by zero. The maximum keeps a narrow picture from leaving
        // bare sides.
        if (picture->sprite && picture->sprite->rect.height > 0)
            width = std::max(canvas.x, canvas.y * picture->sprite->rect.width / picture->sprite->rect.height);
        // The picture's point at the offset under the screen's middle, its edges never inside the screen.
        const float reach = (width - canvas.x) / 2;
        rect->SetSizeDelta({ width, 0 });
        // On a 540 by 960 canvas a picture of ratio 2:1 is 1920 wide with a reach of 690: offset
        // 0.5 gives 0, and 0.77 gives 1920 * -0.27 = -518.4, within reach. At a width of 1000 the
        // reach is 230, so 0.77 would give -270 and is held at -230.
        rect->SetAnchoredPosition({ std::clamp(width * (0.5f - offset.x), -reach, reach), 0 });
    }
}

// Starts a fade to another picture; `StepBackgroundFade` finishes it. A call during a running fade
// starts again from zero with the newest picture, while the earlier ones stay active beneath it
// until that fade ends.
void DoRUV2d::SetBackground(int index)
{
    constexpr int kLast = static_cast<int>(kBackgrounds) - 1;
    if (index < 0 || index > kLast) {
        Log::Error("Invalid background state passed. State: {0} Available: 0-{1}", index, kLast);
        // An index out of range is logged and then used as the nearest valid one, so -1 shows
        // picture 0.
        index = std::clamp(index, 0, kLast);
    }
    if (index == backgroundIndexCurrent) return;
    // Recorded before the picture is looked up, so a choice made before `BuildBackgrounds` still
    // decides which picture is shown.
    backgroundIndexCurrent = index;
    eng::Image* next = backgrounds[static_cast<size_t>(index)].Get();
    if (next == nullptr) return;
    // The new picture fades in over the one shown, at the top of the backgrounds and still behind every screen.
    next->GetTransform().SetSiblingIndex(kLast);
    // The alpha is cleared before the picture is activated, so it never appears at full strength
    // ahead of its fade.
    next->color.a = 0;
    next->GetEntity().SetActive(true);
    backgroundFade = 0;
}

void DoRUV2d::StepBackgroundFade(float dt)
{
    // A fade value of 1 means that no fade is running; `SetBackground` puts it back to 0 to start
    // one.
    if (backgroundFade >= 1) return;
    backgroundFade = std::min(1.0f, backgroundFade + dt * kBackgroundFadeSpeed);
    if (eng::Image* next = backgrounds[static_cast<size_t>(backgroundIndexCurrent)].Get())
        next->color.a = backgroundFade;
    if (backgroundFade < 1) return;
    // The older pictures are switched off only once the new one is opaque; any sooner and the
    // canvas behind would show through.
    for (size_t shown = 0; shown < kBackgrounds; ++shown)
        if (eng::Image* picture = backgrounds[shown].Get();
            picture != nullptr && shown != static_cast<size_t>(backgroundIndexCurrent))
            picture->GetEntity().SetActive(false);
}

void DoRUV2d::OnFrame()
{
    DoRUV::OnFrame();
    StepBackgroundFade(eng::Time::deltaTime());
    StepBackgroundPan(eng::Time::deltaTime());
}

// The base puts all five positions at the centre, so it has to run before they are set here.
void DoRUV2d::ComputeAnimationPositions()
{
    DoRUV::ComputeAnimationPositions();
    const eng::Vector2 size = CanvasSize();
    // The screens stretch over the canvas, so shown they stand at their anchors; off screen by a whole width or
    // height.
    center = { 0, 0 };
    // With a canvas of 540 by 960, right is (540, 0), left (-540, 0), top (0, 960) and bottom (0,
    // -960).
    right = center + eng::Vector2 { size.x, 0 };
    left = center - eng::Vector2 { size.x, 0 };
    top = center + eng::Vector2 { 0, size.y };
    bottom = center - eng::Vector2 { 0, size.y };
}

// Gives, for example, "Campaign: Name [2/5]" for the second of five maps, and an empty text while
// no campaign is active.
std::string DoRUV2d::CampaignNameProgressString() const
{
    if (!activeCampaign) return "";
    return korvun::engine::Locale::Text("Campaign: {0} [{1}/{2}]", activeCampaign->campaignName,
        activeCampaign->GetMapNumber(), static_cast<int32_t>(activeCampaign->gauntlets.size()));
}

// The redirect is resolved first, so the check for an already visible screen applies to the screen
// that would really be shown. The stack may be empty, in which case there is no current screen to
// hide or notify.
void DoRUV2d::GoForward(MenuScreen& requested)
{
    MenuScreen* current = Top();
    MenuScreen* next = &Redirected(requested, current);
    if (next == current) {
        Log::Warning("Not showing screen '{0}', it is already visible.", korvun::Utils::GetObjectPath(next));
        return;
    }
    InitializeIfNeeded(*next, true);
    // Both open flags are changed before either screen is notified. The outgoing screen is told
    // while it is still on top of the stack, the incoming one after it has been pushed and
    // activated.
    next->isOpen = true;
    if (current != nullptr) {
        current->isOpen = false;
        current->OnWillBecomeHidden(next, true);
    }
    stack.emplace_back(next);
    next->GetEntity().SetActive(true);
    next->OnWillBecomeVisible(current, true);
    // The incoming screen decides where the outgoing one leaves to, so that the two moves fit
    // together.
    if (current != nullptr) AnimateTo(*current, next, true, 0, HidePosition(*next));
    AnimateTo(*next, current, true, 1, center);
    backgroundInterpolator.SetNewTargetValue(backgroundCenter);
}

void DoRUV2d::GoBackward()
{
    MenuScreen* current = nullptr;
    MenuScreen* previous = nullptr;
    // From here on the stack is already popped, including screens the back key skips, so
    // `previous` is its top.
    if (!PopForBack(current, previous)) return;
    InitializeIfNeeded(*previous, false);
    previous->isOpen = true;
    current->isOpen = false;
    current->OnWillBecomeHidden(previous, false);
    previous->GetEntity().SetActive(true);
    previous->OnWillBecomeVisible(current, false);
    // The closing screen leaves to the place it comes in from, the reverse of its entry.
    AnimateTo(*current, previous, false, 0, SpawnPosition(*current));
    AnimateTo(*previous, current, false, 1, center);
    // Leaving the third screen of a stack keeps the picture centred, because two remain; the next
    // step back leaves home alone and pans to the right.
    if (stack.size() == 1) backgroundInterpolator.SetNewTargetValue(backgroundRight);
}

// The top screen has first say, and answering true from `OnBackKey` stops the root from moving.
// Otherwise the key goes one screen back, or asks about leaving when only home is left. The key
// counts as taken in each case.
bool DoRUV2d::OnBackButton(const ButtonEvents::Key&)
{
    if (MenuScreen* shown = Top(); shown != nullptr && shown->OnBackKey()) return true;
    if (CanGoBack())
        GoBackward();
    else
        ShowExitConfirmation();
    return true;
}

void DoRUV2d::ShowExitConfirmation()
{
    // "No" has no action of its own. "Yes" reaches the engine through the popup itself, so nothing
    // of the menu root is captured.
    MenuPopup::Show(&GetTransform(), Locale::Text("Confirm Exit"),
        Locale::Text("Are you sure you wish to exit the app?"), Locale::Text("No"), Locale::Text("Yes"), nullptr,
        [](MenuPopup& popup) { popup.GetEntity().GetScene().GetEngine().RequestQuit(); });
}

bool DoRUV2d::ExecuteCommand(const ExitData& record, bool showPopups, ExitData::Command command)
{
    // Commands act in the silent pass; answering true here lets the popup pass go on to the next
    // records.
    if (showPopups) return true;
    switch (command) {
    case ExitData::Command::ShowChallengeSelect:
        LoadIntoChallengeSelect();
        // True although a screen may follow: it opens when the challenge data arrives, not
        // necessarily within this call.
        return true;
    case ExitData::Command::ShowScenarioImport:
        Log::Debug("Opening scenario: '{0}'", record.scenarioPath);
        // The launcher is looked up through a handle when it is needed, and is null if the menus
        // have gone by then.
        ScenarioLaunch::LaunchScenario(
            record.scenarioPath, [root = eng::Handle<DoRUV2d>(this)]() -> IScenarioLauncher* { return root.Get(); }, "",
            true);
        return true;
    default:
        return DoRUV::ExecuteCommand(record, showPopups, command);
    }
}

// Thumbs down sends -1 and thumbs up 1 for the scenario's publish id. The first time a shared
// scenario gets here, a popup suggesting the scenario creator follows as well.
void DoRUV2d::ShowCustomScenarioRatingPopup(const std::string& title, uint64_t publishId)
{
    using com::korvunworks::foundation::KorvunUGC;
    // A scenario that was never shared has no server entry to rate.
    if (publishId == 0) return;
    // Made on first use and kept by the root, so later ratings use the same server object.
    if (!scenarioServer) scenarioServer = std::make_shared<KorvunUGC>(KorvunUGC::ConfiguredRootURL());
    const eng::Handle<DoRUV2d> root(this);
    const auto rate = [root, title, publishId](int32_t rating) {
        DoRUV2d* menus = root.Get();
        if (menus == nullptr) return;
        Log::Info(rating > 0 ? "Rating scenario {0} positively" : "Rating scenario {0} negatively", title);
        menus->StartCoro(menus->scenarioServer->RateScenario(publishId, rating));
    };
    MenuPopup::ShowThumbs(
        Locale::Text("Rate {0}", title), [rate](MenuPopup&) { rate(-1); }, [rate](MenuPopup&) { rate(1); });
    GameSettings& stored = settings();
    // A scenario without a publish id returns earlier and leaves this flag alone, so the
    // suggestion waits for the first shared one. The flag is then cleared and saved whatever the
    // player answers.
    if (!stored.firstCustomScenario) return;
    ShowScenarioCreatorSuggestPopup();
    stored.firstCustomScenario = false;
    SaveSettings();
}

void DoRUV2d::ShowScenarioCreatorSuggestPopup()
{
    MenuPopup::Show(MenuPopup::FindRoot(), Locale::Text("Jump into the Scenario Creator!"),
        Locale::Text("Develop your own custom scenarios for Vesko and share them with the world!"),
        Locale::Text("Play it Now!"), [root = eng::Handle<DoRUV2d>(this)](MenuPopup&) {
            if (DoRUV2d* menus = root.Get()) menus->GoScenarioCreator();
        });
}

void DoRUV2d::GoScenarioCreator()
{
    SoundController::Click();
    // The action is empty in a build without the creator; then only the click is heard.
    if (createScenario) createScenario();
}

void DoRUV2d::RateUs()
{
    GameSettings& stored = settings();
    // Asks at exactly one win: not at 0, and not from the second on. Answering "No" stores
    // nothing, so another call while the count is still 1 asks again.
    if (stored.hasRatedApp || stored.numberWins != 1) return;
    MenuPopup::Show(
        &GetTransform(), Locale::Text("Enjoying Vesko?"),
        Locale::Text("I'd really appreciate it if you would take a moment to rate the game, it makes a huge "
                     "difference. Would you like to rate it?\n\nMerrow - (the game designer)"),
        Locale::Text("Yes"), Locale::Text("No"),
        [kept = &stored](MenuPopup& popup) {
            korvun::Utils::OpenUrl(Constants::RateusURL());
            kept->hasRatedApp = true;
            SaveSettings(*kept);
            popup.Close();
        },
        nullptr);
}

void DoRUV2d::OnCheatInfo()
{
    MenuPopup::ShowScroll(&GetTransform(), Locale::Text("About Cheats"),
        Locale::Text("Here you'll find highly classified cheats which completely change the game and how you play "
                     "it. Warning: no progress can be made whilst cheats are enabled.\n\nThese are just for fun, with "
                     "some making the game much easier, and others increasing the challenge. The ideal way to keep "
                     "playing with the maps once you’ve ‘beaten’ them in the standard game modes.\n\nWe've got lots "
                     "of plans to add more content in the future. Get in touch and let us know what you would like to "
                     "see!\n\nMerrow (the designer)"),
        Locale::Text("OK"), "", nullptr, nullptr);
}

void DoRUV2d::OnPartnerInfo()
{
    SoundController::Click();
    MenuPopup::ShowScroll(&GetTransform(), Locale::Text("About Governors"),
        Locale::Text("On this screen you can choose a unique governor to help your operation stabilise the region. "
                     "Each governor offers a new way to play, with new Initiatives and game mechanics.\n\nSome may "
                     "prove particularly challenging! We’ve got loads of ideas for new governors in the future. Get in "
                     "touch and let us know what you would like to see.\n\nMerrow (the designer)"),
        Locale::Text("OK"), "", nullptr, nullptr, [] { SoundController::Click(); });
}

void DoRUV2d::OnArcadeInfo()
{
    SoundController::Click();
    MenuPopup* popup = MenuPopup::Show(&GetTransform(), Locale::Text("About Simulation Modes"),
        Locale::Text("Game progress is shared between both Simulation modes. Realistic Simulation is required to "
                     "unlock Special Maps."),
        Locale::Text("OK"), [](MenuPopup&) {});
    // The picture is optional: without a popup or an icon in it, the text stands alone.
    if (popup != nullptr && popup->icon)
        popup->icon->sprite = eng::Resources::LoadSprite("popup_assets/arcade_mode_512x256");
}

void DoRUV2d::OnMapInfo()
{
    SoundController::Click();
    MenuPopup::ShowScroll(&GetTransform(), Locale::Text("About Maps"),
        Locale::Text("Each unique and intricately modelled map in Vesko offers its own strategic challenges, so "
                     "be sure to carefully consider your options as you attempt to bring stability to each region."
                     "\n\nWe've got loads of ideas for new maps in the future. Get in touch and let us know what you "
                     "would like to see.\n\nMerrow (the designer)"),
        Locale::Text("OK"), "", nullptr, nullptr, [] { SoundController::Click(); });
}

void DoRUV2d::GameCentreConnectionWarning()
{
    MenuPopup::Show(&GetTransform(), Locale::Text("Connection Error"),
        Locale::Text("Unable to connect to Google Play Services, check you're logged in and have an internet "
                     "connection."));
}

// `doIt` is moved into the popup's button and runs only when "Okay" is pressed; an empty one is
// allowed.
void DoRUV2d::EnableGooglePlayPopup(std::function<void()> doIt)
{
    MenuPopup::Show(&GetTransform(), Locale::Text("Google Play Services"),
        Locale::Text("Would you like to log in to Google Play Services? This will enable Global Leaderboards and "
                     "Achievement/save syncing."),
        Locale::Text("Okay"), [action = std::move(doIt)](MenuPopup&) {
            if (action) action();
        });
}

void DoRUV2d::LoadIntoChallengeSelect()
{
    if (!challengeManager) return;
    // One subscription however often the command comes: the flag stands for it until the data arrives.
    if (!m_waitingForChallenges) {
        // The subscription is made before the data is requested, so a signal sent during the
        // request itself is not missed.
        m_waitingForChallenges = true;
        m_challengesCreated = challengeManager->onChallengeDataCreated.Connect([this] { OnChallengeDataCreated(); });
    }
    // Requested on each call, even while an earlier request is being waited for; the one
    // subscription serves them all.
    challengeManager->GetLatestChallengeData(GetEntity().GetScene().GetEngine(), 0);
}

void DoRUV2d::OnChallengeDataCreated()
{
    // The connection may signal again later; with the flag down such signals are ignored, so one
    // wait opens the screen at most once.
    if (!m_waitingForChallenges) return;
    m_waitingForChallenges = false;
    if (MenuScreen* challenges = exitScreens.challengeSelect.Get())
        GoForward(*challenges);
    else
        Log::Warning("The menus have no screen for the command {0}; it is passed over.",
            ExitData::CommandName(ExitData::Command::ShowChallengeSelect));
}

} // namespace korvun::game
