/*
 * Shows the governors as a list of toggle rows beside a large portrait, and carries the player's
 * pick on to the next set-up step. Clicking a row and scrolling both work by switching on a
 * toggle, whose handler records the current row and calls SelectPartner to store the governor in
 * the launch and redraw the portrait. A locked governor can be picked and looked at here; OnNext
 * is where it is refused. WillShowFirstTime must create the rows before OnWillBecomeVisible can
 * fill them, and the scrolling flag tells the handler to stay silent when code, not a click,
 * switched the toggle.
 */
#include "game/menus/MenuPartnerSelect3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/windows/MenuPopup.h"

#include "customscenarios/Scenario.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

// This is the distance from the top of one row to the top of the next; the row itself is drawn 4
// units shorter, which leaves the gap.
constexpr float kPartnerRowHeight = 58;
constexpr eng::Color kPartnerRowOff { 0.16f, 0.19f, 0.26f, 1.0f };
constexpr eng::Color kPartnerRowOn { 0.33f, 0.38f, 0.50f, 1.0f };

// A missing part is passed over, so callers can hand in the result of Get() without testing it.
void Show(eng::Component* part, bool shown)
{
    if (part != nullptr) part->GetEntity().SetActive(shown);
}

} // namespace

PartnerSelectButton3d& PartnerSelectButton3d::Build(eng::Transform& list, size_t index)
{
    eng::UiRect& rect = AddRect(list, "Governor " + std::to_string(index), { 0, 1 }, { 1, 1 });
    rect.SetPivot({ 0.5f, 1 });
    rect.SetSizeDelta({ 0, kPartnerRowHeight - 4 });
    // Rows hang from the top edge of the list and are stacked downwards: row 0 sits at 0, row 1 at
    // -58 and row 2 at -116.
    rect.SetAnchoredPosition({ 0, -kPartnerRowHeight * static_cast<float>(index) });
    eng::Entity& entity = rect.GetEntity();
    eng::Image& background = entity.Add<eng::Image>();
    background.color = kPartnerRowOff;
    eng::Toggle& toggle = entity.Add<eng::Toggle>();
    toggle.targetGraphic = &background;
    PartnerSelectButton3d& button = entity.Add<PartnerSelectButton3d>();
    button.rectTransform = &rect;
    button.toggle = &toggle;
    button.background = &background;
    button.canvasGroup = &entity.Add<eng::PanelGroup>();
    eng::Transform& face = rect.GetTransform();
    button.title = &AddLabel(face, "Title", "", 24, { 0.03f, 0.5f }, { 0.66f, 0.96f }, MenuLook::kTitle);
    button.title->alignment = eng::TextAlignment::MiddleLeft;
    button.description = &AddLabel(face, "Description", "", 13, { 0.03f, 0.04f }, { 0.97f, 0.5f });
    button.description->alignment = eng::TextAlignment::MiddleLeft;
    // The shields, the Mega Brutal label, the exhaustion marks, the speed run text and the lock
    // share the right end of the row. The Init methods must therefore leave at most one of them
    // visible.
    button.difficultyParent = &AddRect(face, "Shields", { 0.68f, 0.58f }, { 0.97f, 0.92f });
    for (size_t d = 0; d < kShields; ++d) {
        // Each shield owns a quarter of the width and keeps a margin inside it; shield 1, for
        // example, runs from 0.29 to 0.46.
        const float from = 0.25f * static_cast<float>(d);
        button.difficulties[d] = &AddPanel(button.difficultyParent->GetTransform(), "Shield " + std::to_string(d),
            { from + 0.04f, 0 }, { from + 0.21f, 1 }, MenuLook::kShieldOff);
    }
    button.megaDificultyParent = AddLabel(
        face, "Mega Brutal", "<b>Mega Brutal</b>", 16, { 0.66f, 0.54f }, { 0.98f, 0.96f }, MenuLook::kShieldOn)
                                     .GetEntity()
                                     .Get<eng::UiRect>();
    button.exhaustionParent = &AddRect(face, "Exhaustion", { 0.68f, 0.58f }, { 0.97f, 0.92f });
    for (size_t i = 0; i < kExhaustion; ++i) {
        // The marks are spaced by thirds, so mark 1 runs from 0.38 to 0.61.
        const float from = 0.33f * static_cast<float>(i);
        button.exhaustion[i] = &AddPanel(button.exhaustionParent->GetTransform(), "Mark " + std::to_string(i),
            { from + 0.05f, 0 }, { from + 0.28f, 1 }, MenuLook::kLocked);
    }
    button.speedrunTextParent = &AddRect(face, "Speed Run", { 0.66f, 0.54f }, { 0.98f, 0.96f });
    button.speedrunText = &AddLabel(button.speedrunTextParent->GetTransform(), "Turns", "-", 20, { 0, 0 }, { 1, 1 });
    eng::Image& lock = AddPanel(face, "Lock", { 0.68f, 0.56f }, { 0.97f, 0.94f }, MenuLook::kLocked);
    AddLabel(lock.GetTransform(), "Text", "<b>Locked</b>", 16, { 0, 0 }, { 1, 1 });
    button.lockIcon = &lock;
    return button;
}

void PartnerSelectButton3d::BaseInit(const Partner& governor, bool isAvailable)
{
    // A row has no governor until this point, and the toggle handler and ButtonFor both allow for
    // that. OnNext later reads the stored availability to accept or refuse the row.
    partner = &governor;
    m_isAvailable = isAvailable;
    if (title) title->SetText(Locale::Text(governor.title));
    if (description) description->SetText(Locale::Text(governor.description));
    // This sets a starting state only: both Init methods go on to adjust the shields for their own
    // kind of launch.
    Show(difficultyParent.Get(), isAvailable);
    Show(lockIcon.Get(), !isAvailable);
    if (title) title->color = isAvailable ? MenuLook::kTitle : unavailableColor;
}

void PartnerSelectButton3d::InitWithPartner(
    const Partner& governor, const Launcher& map, bool isAvailable, bool isSpeedrun)
{
    BaseInit(governor, isAvailable);
    Show(megaDificultyParent.Get(), false);
    Show(exhaustionParent.Get(), false);
    Show(speedrunTextParent.Get(), isAvailable && isSpeedrun);
    if (!isAvailable) {
        if (speedrunText) speedrunText->SetText("-");
        // The hidden shields are switched off as well, so no result from an earlier map is left on
        // the row.
        for (const eng::Handle<eng::Image>& shield : difficulties)
            SetShieldState(shield.Get(), "off");
        return;
    }
    const int32_t best = governor.GetHighestAnyForLevel(map);
    // A result above Brutal replaces the row of shields with the single Mega Brutal label. In a
    // speed run both stay hidden, since the turn count takes their place.
    if (best > Difficulty::Brutal) {
        Show(megaDificultyParent.Get(), !isSpeedrun);
        Show(difficultyParent.Get(), false);
    } else {
        Show(difficultyParent.Get(), !isSpeedrun);
        // Shields light up cumulatively: a best result of 1 lights shields 0 and 1, and a negative
        // one lights none. The index is cast to a signed type because an unsigned comparison would
        // turn -1 into a huge number and light them all.
        for (size_t d = 0; d < kShields; ++d)
            SetShieldState(difficulties[d].Get(), best >= static_cast<int32_t>(d) ? "on" : "off");
    }
    if (isSpeedrun && speedrunText) {
        const int32_t turns = governor.GetBestSpeedrunForLevel(map);
        // A count below 1 is shown as a dash, as there is no speed run result to print.
        speedrunText->SetText(turns < 1 ? "-" : Locale::Text("{0}", turns));
    }
}

void PartnerSelectButton3d::InitWithPartnerCampaign(const Partner& governor, const Campaign& campaign, bool isAvailable)
{
    BaseInit(governor, isAvailable);
    Show(difficultyParent.Get(), false);
    Show(megaDificultyParent.Get(), false);
    Show(speedrunTextParent.Get(), false);
    // The count is raised to at least 0 before the cast, since a negative number would become a
    // huge unsigned one. A locked governor counts as unused, so its marks never cover the lock.
    const auto used = isAvailable ? static_cast<size_t>(std::max(0, campaign.GetPartnerCount(governor))) : 0;
    // With a count of 2, marks 0 and 1 are shown. A count above kExhaustion simply shows them all,
    // because the loop is bounded by the marks and not by the count.
    for (size_t i = 0; i < kExhaustion; ++i)
        Show(exhaustion[i].Get(), i < used);
    Show(exhaustionParent.Get(), used > 0);
}

void PartnerSelectButton3d::ShowDifficultyShields(bool isShown)
{
    // This can only hide. Showing the shields here would undo the choice made by InitWithPartner
    // for a locked governor, a speed run or a Mega Brutal result, so it has to run after that
    // method.
    if (!isShown) Show(difficultyParent.Get(), false);
}

std::string PartnerSelectButton3d::ShieldState(size_t d) const
{
    // The range is tested first, which keeps an index past the last shield from reaching the
    // array. Hidden shields report "none" whatever their own state is.
    if (d >= kShields || !difficultyParent || !difficultyParent->GetEntity().ActiveSelf()) return "none";
    return ShieldStateOf(difficulties[d].Get());
}

void PartnerSelectButton3d::SetToggled(bool on)
{
    // Only the colour changes here; the toggle itself has already switched by the time its handler
    // calls this.
    if (background) background->color = on ? kPartnerRowOn : kPartnerRowOff;
}

MenuPartnerSelect3d& MenuPartnerSelect3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Governor Select 3d", "<b>Choose a governor</b>", true);
    eng::Transform& root = rect.GetTransform();
    MenuPartnerSelect3d& screen = rect.GetEntity().Add<MenuPartnerSelect3d>();
    screen.rectTransform = &rect;
    eng::UiRect& list = AddRect(root, "Governors", { 0.04f, 0.14f }, { 0.44f, 0.84f });
    screen.partnerSelectParent = &list.GetTransform();
    // The group sits on the list itself, and WillShowFirstTime enters each row's toggle into it.
    screen.toggleGroup = &list.GetEntity().Add<eng::ToggleGroup>();

    screen.polaroid = &AddPanel(root, "Polaroid", { 0.56f, 0.34f }, { 0.86f, 0.84f }, { 0.93f, 0.91f, 0.84f, 1 });
    eng::Transform& photo = screen.polaroid->GetTransform();
    screen.polaroidPicture
        = &AddPanel(photo, "Picture", { 0.06f, 0.26f }, { 0.94f, 0.95f }, { 0.24f, 0.27f, 0.33f, 1 });
    constexpr eng::Color kInk { 0.12f, 0.12f, 0.14f, 1 };
    screen.polaroidTitle = &AddLabel(photo, "Name", "", 30, { 0.05f, 0.13f }, { 0.95f, 0.25f }, kInk);
    screen.polaroidDescription = &AddLabel(photo, "Description", "", 15, { 0.05f, 0.01f }, { 0.95f, 0.13f }, kInk);

    const ProgressBar bar = ProgressBar::Add(root, { 0.5f, 0.17f }, { 0.96f, 0.21f });
    screen.progressTitle = bar.title;
    screen.progressSlider = bar.fill;
    screen.progressText = bar.text;

    screen.backButton = &korvun::game::AddButton(root, "Back", "Back", { 0.14f, 0.07f }, { 220, 56 });
    screen.nextButton = &korvun::game::AddButton(root, "Next", "Next", { 0.86f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] { screen.OnBack(); }));
    screen.m_connections.push_back(screen.nextButton->onClick.Connect([&screen] { screen.OnNext(); }));
    // Scrolling is reported as a direction and handled by ScrollPartner, so it goes through the
    // same toggles as a click.
    screen.scrollBundle.onScroll = [&screen](int dir) { screen.ScrollPartner(dir); };
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuPartnerSelect3d::WillShowFirstTime()
{
    if (!partnerSelectParent) return;
    const std::span<const Partner* const> governors = Partner::All();
    // One row is made per governor in table order, locked ones included. OnWillBecomeVisible
    // depends on this when it fills buttons[i] from governors[i].
    for (size_t index = 0; index < governors.size(); ++index) {
        PartnerSelectButton3d& button = PartnerSelectButton3d::Build(*partnerSelectParent, index);
        button.toggle->SetGroup(toggleGroup.Get());
        // The handler runs for the row that goes off as well as for the one that comes on. Both
        // are recoloured, but only the one coming on may change the selection.
        m_connections.push_back(button.toggle->onValueChanged.Connect([this, &button, index](bool on) {
            button.SetToggled(on);
            if (!on || button.partner == nullptr) return;
            // The click is for the player's own choice. The flag is read before the next line
            // clears it, so it silences one change and the following click is heard again.
            if (hasinited && !scrolling) SoundController::Click();
            scrolling = false;
            current = &button;
            currentIndex = static_cast<int>(index);
            SelectPartner(*button.partner);
        }));
        buttons.emplace_back(&button);
    }
}

PartnerSelectButton3d* MenuPartnerSelect3d::ButtonFor(const Partner& partner) const
{
    // A row that has not been filled yet has no governor and cannot match. The comparison is by
    // address, so the argument must be the table's own entry.
    for (const eng::Handle<PartnerSelectButton3d>& handle : buttons)
        if (PartnerSelectButton3d* button = handle.Get(); button != nullptr && button->partner == &partner)
            return button;
    return nullptr;
}

bool MenuPartnerSelect3d::IsPartnerAvailable(const Partner& partner)
{
    // A campaign makes no difference here, unlike in MenuPartnerBase::IsLocked, where it opens the
    // standard governors.
    return UnlockManager::IsAvailable(partner.unlockable_ident);
}

std::vector<const Partner*> MenuPartnerSelect3d::GetStandalonePartnerUnlocks()
{
    std::vector<const Partner*> unlocks;
    for (const Partner* governor : Partner::All()) {
        // A negative value means there is no completed difficulty, so this governor unlocks
        // nothing.
        if (governor->highestCompletedDifficultyAnySimulation() < 0) continue;
        // The ordinary successor comes first; the Brutal one is looked at only when there is no
        // ordinary one.
        const Partner* next = governor->leads_to() != nullptr ? governor->leads_to() : governor->leads_to_brutal();
        if (next == nullptr) break;
        unlocks.push_back(next);
    }
    return unlocks;
}

void MenuPartnerSelect3d::ReloadUnlocks()
{
    DoRUV* root = doRUV.Get();
    for (const Partner* unlocked : GetStandalonePartnerUnlocks()) {
        // The test is repeated for each entry, so a governor listed twice is granted and announced
        // once.
        if (IsPartnerAvailable(*unlocked)) continue;
        UnlockManager::MakeAvailable(unlocked->unlockable_ident);
        popup = MenuPopup::Show(root != nullptr ? &root->GetTransform() : nullptr, Locale::Text("New unlocks"),
            Locale::Text("Congratulations, you have unlocked the {0} Governor.", Locale::Text(unlocked->title)),
            Locale::Text("OK"), "", nullptr, nullptr);
    }
}

void MenuPartnerSelect3d::ApplyPartnerBlend(const Partner& partner, bool isAvailable)
{
    // A locked governor has a picture of its own, found by a suffix: a polaroid named "Guard"
    // would be loaded as "Guard_Locked".
    polaroidTexture = partner.polaroid + (isAvailable ? "" : "_Locked");
    if (eng::Image* picture = polaroidPicture.Get()) {
        picture->sprite = LoadPortrait(polaroidTexture);
        // A photograph shows in its own colours; without one the panel keeps its dark placeholder.
        picture->color = picture->sprite ? eng::Color { 1, 1, 1, 1 } : eng::Color { 0.24f, 0.27f, 0.33f, 1 };
    }
    if (polaroidTitle) polaroidTitle->SetText(Locale::Text(partner.title));
    if (polaroidDescription)
        polaroidDescription->SetText(isAvailable ? Locale::Text(partner.description) : Locale::Text("Locked"));
}

void MenuPartnerSelect3d::RefreshShields()
{
    const DoRUV* root = doRUV.Get();
    // A missing root or launch counts as no scenario, which leaves the shields as the rows have
    // set them.
    const bool scenario = root != nullptr && root->launcher && root->launcher->isScenario();
    for (const eng::Handle<PartnerSelectButton3d>& handle : buttons)
        if (PartnerSelectButton3d* button = handle.Get()) button->ShowDifficultyShields(!scenario);
}

void MenuPartnerSelect3d::OnWillBecomeVisible(MenuScreen*, bool)
{
    DoRUV* root = doRUV.Get();
    const LaunchData* launch = root != nullptr && root->launcher ? root->launcher.get() : nullptr;
    const Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    // Unlocks are granted first, because the progress bar and the rows below both read the
    // availability they change.
    ReloadUnlocks();
    const std::span<const Partner* const> governors = Partner::All();
    const ProgressBar bar { progressTitle.Get(), progressSlider.Get(), progressText.Get() };
    // The bar shows the campaign if it can; when ShowCampaign returns false, it shows how many
    // governors are unlocked instead.
    if (!bar.ShowCampaign(campaign, launch != nullptr ? launch->operationName : std::string())) {
        const auto available = static_cast<size_t>(std::count_if(
            governors.begin(), governors.end(), [](const Partner* each) { return IsPartnerAvailable(*each); }));
        // With 3 of 8 governors available, the bar is filled to 0.375 and reads "3/8". An empty
        // table is caught first to avoid dividing by zero.
        bar.Show(Locale::Text("Governor Progress Unlock"),
            governors.empty() ? 0 : static_cast<float>(available) / static_cast<float>(governors.size()),
            Locale::Text("{0}/{1}", available, governors.size()));
    }
    // As in MenuPartnerBase::ChosenMap, the first launcher stands in when no map is chosen, so the
    // table must not be empty.
    const Launcher& map = launch != nullptr && launch->meta != nullptr ? *launch->meta : *Launcher::All().front();
    // The smaller size is the limit because there may be fewer rows than governors, for instance
    // none when WillShowFirstTime found no parent for the list.
    for (size_t i = 0; i < std::min(governors.size(), buttons.size()); ++i) {
        PartnerSelectButton3d* button = buttons[i].Get();
        if (button == nullptr) continue;
        const Partner& governor = *governors[i];
        if (campaign != nullptr)
            button->InitWithPartnerCampaign(governor, *campaign, IsPartnerAvailable(governor));
        else
            button->InitWithPartner(
                governor, map, IsPartnerAvailable(governor), launch != nullptr && launch->isSpeedrun);
        // A player's scenario of the first format never knew the Billionaire.
        const bool hidden = launch != nullptr && launch->isScenario()
            && launch->scenario->meta.officialScenario
                == com::korvunworks::foundation::MetaVariables::OfficialScenario::None
            && launch->scenario->meta.versionID < 2 && &governor == &Partner::Billionaire();
        // The row is set active or inactive on each showing, so a governor hidden for one scenario
        // comes back with the next launch. Version 1 hides the Billionaire, version 2 does not.
        button->GetEntity().SetActive(!hidden);
    }
    // An empty list ends up here too, with the index set to 0; the lookup further down tests for
    // that case before using it.
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= buttons.size()) {
        Log::Warning("currentIndex out-of-bounds for partnerselect");
        currentIndex = 0;
    }
    // The launch's governor comes back chosen; a new set-up starts from the list's current one.
    if (launch != nullptr && launch->partner != nullptr)
        if (PartnerSelectButton3d* chosen = ButtonFor(*launch->partner))
            currentIndex
                = static_cast<int>(std::find(buttons.begin(), buttons.end(), eng::Handle<PartnerSelectButton3d>(chosen))
                    - buttons.begin());
    // This has to follow the loop above, which would otherwise show the shields again for each
    // available governor.
    RefreshShields();
    if (PartnerSelectButton3d* button = buttons.empty() ? nullptr : buttons[static_cast<size_t>(currentIndex)].Get()) {
        // The portrait is drawn directly because SelectPartner returns before drawing anything
        // when there is no launch.
        ApplyPartnerBlend(*button->partner, button->m_isAvailable);
        // The flag goes up before the toggle is touched, so the handler does not play a click for
        // a choice the player did not make.
        scrolling = true;
        // A toggle that is already on has no change to report, so the handler's work is done by
        // hand: clear the flag, note the row and store the governor.
        if (button->toggle->IsOn()) {
            scrolling = false;
            current = button;
            SelectPartner(*button->partner);
        } else {
            button->toggle->SetIsOn(true);
        }
    }
    // This is set last, so nothing switched on during the first showing can sound like a click.
    hasinited = true;
}

void MenuPartnerSelect3d::OnDidBecomeVisible(MenuScreen*, bool)
{
    scrollBundle.OnDidBecomeVisible();
}

void MenuPartnerSelect3d::OnWillBecomeHidden(MenuScreen*, bool)
{
    scrollBundle.OnWillBecomeHidden();
}

void MenuPartnerSelect3d::OnFrame()
{
    // The wheel is passed on in each frame together with the frame time and the player's direction
    // setting; the bundle decides when this amounts to a step and calls onScroll.
    scrollBundle.Step(eng::Time::deltaTime(), GetEntity().GetScene().GetEngine().GetInput().WheelDelta().y,
        settings().invertScrolling);
}

void MenuPartnerSelect3d::SelectPartner(const Partner& partner)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->launcher) return;
    // A locked governor is stored as well, so that its portrait can be viewed. The launch may
    // therefore hold one that OnNext will turn down.
    root->launcher->partner = &partner;
    Log::Info("Setup with partner '{0}'", partner.ident);
    ApplyPartnerBlend(partner, IsPartnerAvailable(partner));
}

void MenuPartnerSelect3d::ScrollPartner(int dir)
{
    // Without this test, an empty list would give a last index of -1 below.
    if (buttons.empty()) return;
    const auto count = static_cast<int>(buttons.size());
    int index = currentIndex + dir;
    // The list wraps round: with 8 rows, a step back from row 0 leads to row 7, and a step on from
    // row 7 leads to row 0.
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    currentIndex = index;
    if (PartnerSelectButton3d* button = buttons[static_cast<size_t>(index)].Get()) {
        // The flag must be set before the toggle is switched, because the handler reads it during
        // that call.
        scrolling = true;
        button->toggle->SetIsOn(true);
    }
}

void MenuPartnerSelect3d::OnNext()
{
    DoRUV* root = doRUV.Get();
    PartnerSelectButton3d* chosen = current.Get();
    // Both the row and the launch's governor are needed: the row tells whether the pick is
    // unlocked, and the governor is looked up in the campaign.
    if (root == nullptr || !root->launcher || chosen == nullptr || root->launcher->partner == nullptr) return;
    LaunchData& launch = *root->launcher;
    const Campaign* campaign = root->activeCampaign.get();
    // The row's stored availability is used, so the answer matches the lock the player sees. The
    // popup's advice differs because a campaign does not unlock governors by beating the previous
    // one.
    if (!chosen->m_isAvailable) {
        popup = MenuPopup::Show(&root->GetTransform(), Locale::Text("Governor Locked"),
            Locale::Text(campaign != nullptr ? "Play the Main Game to unlock this Governor."
                                             : "Beat the previous Governor to unlock this Governor."),
            Locale::Text("OK"), "", nullptr, nullptr);
        return;
    }
    MenuScreen* advisors = root->setupScreens.advisors.Get();
    // The warning needs an advisors screen to lead to. Without one, even a used governor takes the
    // ordinary route below.
    if (campaign != nullptr && campaign->GetPartnerCount(*launch.partner) > 0 && advisors != nullptr) {
        // Here Cancel is the first button and OK the second, the reverse of the warning in
        // MenuPartnerBase, so the callback that goes on must be the last argument.
        popup = MenuPopup::Show(&root->GetTransform(), Locale::Text("Warning!"),
            Locale::Text("This governor has already been used. Using them while exhausted will hinder your operation."),
            Locale::Text("Cancel"), Locale::Text("OK"), nullptr,
            [root_handle = eng::Handle<DoRUV>(root), next = eng::Handle<MenuScreen>(advisors)](MenuPopup&) {
                if (root_handle && next) root_handle->GoForwardWithSound(*next);
            });
        return;
    }
    // The step after the governor is asked for from the advisors onwards, whereas MenuPartnerBase
    // starts from the difficulty.
    MenuScreen* next = root->NextSetupScreen(launch, DoRUV::SetupStep::Advisors);
    if (next == nullptr) return;
    // The operation name screen is the one destination opened through GoForward; the others use
    // GoForwardWithSound.
    if (next == root->setupScreens.operationName.Get())
        root->GoForward(*next);
    else
        root->GoForwardWithSound(*next);
}

void MenuPartnerSelect3d::OnBack()
{
    // The click is played here because the plain GoBackward is used, not the GoBackwardWithSound
    // that the flat screens call.
    SoundController::Click();
    if (DoRUV* root = doRUV.Get()) root->GoBackward();
}

} // namespace korvun::game
