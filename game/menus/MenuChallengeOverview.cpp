/*
 * Presents the selected weekly challenge, with its advisors, perks and starting zones, and
 * launches it from the phone's screen. The challenge manager's selection is the shared state: the
 * screen and its perk card both reach it through Selected, which may give null. The base class
 * fills the common parts as the screen becomes visible, and the phone's class then adds or
 * overrides its own. The perk card gathers its rows each time it opens and holds a back-key
 * callback while open, which has to be withdrawn on closing. Starting counts the game first, then
 * hands the launch data to the root object and moves on.
 */
#include "game/menus/MenuChallengeOverview.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkRows.h"
#include "game/menus/PerkWidgets.h"

#include "game/app/perks/Perk.h"
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/view/ListBuffItem.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

bool IsMap(const Perk& perk)
{
    return perk.perktype == PerkType::MAP_MINOR || perk.perktype == PerkType::MAP_MAJOR;
}

// Callers take a perk that passes neither this test nor IsMap for one of the insurgents', so a new
// perk type would land in their group unless it is added to one of the two.
bool IsPlayer(const Perk& perk)
{
    return perk.perktype == PerkType::PLAYER_MINOR || perk.perktype == PerkType::PLAYER_MAJOR;
}

/// The advisors of a launch in the advisor table's order.
std::vector<const Staff*> AdvisorsOf(const LaunchData& launch)
{
    std::vector<const Staff*> chosen;
    // Walking the whole table instead of the launch's own set gives the same order on each call.
    // The icons, the slot colours and the card's rows rely on that to agree about who comes first.
    for (const Staff* staff : Staff::All())
        if (staff != nullptr && launch.staff.Contains(*staff)) chosen.push_back(staff);
    return chosen;
}

// Registering and removing both build their callback here, so that the two name the same card and
// method.
ButtonEvents::ButtonCallback BackCallback(ChallengeOverviewPerkCard2d& card)
{
    return ButtonEvents::ButtonCallback::Of(card, &ChallengeOverviewPerkCard2d::OnBackButton);
}

} // namespace

// Null when there is no root object, no challenge manager or no selection. The pointer is borrowed
// from the manager, so it should be fetched anew rather than stored.
LaunchData* MenuChallengeOverview::Selected() const
{
    const DoRUV* root = doRUV.Get();
    return root != nullptr && root->challengeManager ? root->challengeManager->selectedChallengeLaunchData.get()
                                                     : nullptr;
}

void MenuChallengeOverview::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen::OnWillBecomeVisible(previous, forward);
    const LaunchData* launch = Selected();
    if (launch == nullptr) {
        Log::Error("On the challenge overview with no challenge selected");
        return;
    }
    if (eng::Label* name = operationNameText.Get()) name->SetText(InCapitals(Locale::Text(launch->operationName)));
    std::vector<const Perk*> mapPerks, playerPerks, rebelPerks;
    // Sorts the perks into three groups in one pass, keeping the challenge's order within each;
    // whatever is neither map nor player goes to the insurgents.
    for (const Perk* perk : launch->startupPerks)
        if (perk != nullptr) (IsMap(*perk) ? mapPerks : IsPlayer(*perk) ? playerPerks : rebelPerks).push_back(perk);
    ConfigureAdviserIcons(*launch);
    if (!m_panelIcons) m_panelIcons.emplace();
    // Panels that a layout does not have are skipped. The phone's Build sets none of the three and
    // offers the perks through its card instead.
    for (const auto& [panels, perks] :
        { std::pair { mapFeatureInfoPanels.Get(), &mapPerks }, std::pair { playerPerkInfoPanels.Get(), &playerPerks },
            std::pair { rebelPerkInfoPanels.Get(), &rebelPerks } })
        if (panels != nullptr) panels->Configure(*perks, *m_panelIcons);
    // Looking at a challenge counts its perks as played, whether or not it is started.
    CloudSettings& lifetime = settings().cloud;
    for (const Perk* perk : launch->startupPerks)
        if (perk != nullptr) lifetime.perks_played.Add(perk->ident);
    SaveSettings();
    ConfigureAdditionalInformation(*launch);
}

void MenuChallengeOverview::ConfigureAdviserIcons(const LaunchData& launchData)
{
    const std::vector<const Staff*> chosen = AdvisorsOf(launchData);
    for (size_t i = 0; i < adviserIcons.size(); ++i) {
        const AdviserIcon& icon = adviserIcons[i];
        eng::Image* picture = icon.image.Get();
        if (picture == nullptr) continue;
        // The picture's parent is switched, not the picture, so that the frame around it
        // disappears too. Each picture therefore needs a parent of its own: one placed directly
        // under the screen would hide the whole screen when its slot is unused.
        eng::Entity* slot = picture->GetEntity().GetTransform().Parent() != nullptr
            ? &picture->GetEntity().GetTransform().Parent()->GetEntity()
            : &picture->GetEntity();
        slot->SetActive(i < chosen.size());
        // With three advisors, slots 0 to 2 are filled and the rest hidden. Advisors beyond the
        // last slot are not shown.
        if (i >= chosen.size()) continue;
        picture->sprite = LoadPortrait(chosen[i]->image);
        picture->color = Staff::GetColor(*chosen[i]);
    }
}

void MenuChallengeOverview::ConfigureAdditionalInformation(const LaunchData& launchData)
{
    const Challenge* challenge = launchData.challenge.get();
    const int32_t zones = launchData.meta != nullptr ? launchData.meta->zone_count : 0;
    // Guards the division below: a map without zones, or a launch without a challenge, leaves both
    // labels as they were.
    if (challenge == nullptr || zones <= 0) return;
    // Holding 2 of 8 zones, for example, gives 0.25, which Locale::Percent turns into text. The
    // cast comes before the division, since whole numbers would give 0.
    const auto share = [zones](int32_t held) {
        return Locale::Percent(static_cast<float>(held) / static_cast<float>(zones), 1, false);
    };
    if (eng::Label* player = mapControlPlayer.Get()) player->SetText(share(challenge->initialPlayerZones));
    if (eng::Label* rebel = mapControlRebel.Get()) rebel->SetText(share(challenge->initialEnemyZones));
}

void MenuChallengeOverview::GoBack()
{
    if (DoRUV* root = doRUV.Get()) root->GoBackwardWithSound();
}

// Adds one game to the governor, the lifetime settings, the session and each advisor, then saves
// once after all of them. It has no guard against repeats, so it must run once per start. Being
// const does not make it free of effects: what it changes lies outside the screen.
void MenuChallengeOverview::CountStartedGame(const LaunchData& launchData) const
{
    if (const Partner* governor = launchData.partner) governor->SetGamesStarted(governor->gamesStarted() + 1);
    settings().cloud.games_started += 1;
    Session::games_started += 1;
    for (const Staff* advisor : AdvisorsOf(launchData))
        advisor->SetGamesStarted(advisor->gamesStarted() + 1);
    SaveSettings();
}

// Opens a closed card and closes an open one, with a click either way. Opening gathers fresh rows
// and registers the back key; closing withdraws the key.
void ChallengeOverviewPerkCard2d::Toggle()
{
    const bool show = !GetEntity().ActiveSelf();
    SoundController::Click();
    GetEntity().SetActive(show);
    if (show)
        InitialiseData();
    else
        WithdrawBackKey();
}

// Closes without a click, for when the screen itself goes away. A card that is already closed is
// left alone.
void ChallengeOverviewPerkCard2d::ForceClose()
{
    if (!GetEntity().ActiveSelf()) return;
    GetEntity().SetActive(false);
    WithdrawBackKey();
}

// The callback is registered as the card opens and withdrawn as it closes, so the toggle here
// amounts to closing.
bool ChallengeOverviewPerkCard2d::OnBackButton(const ButtonEvents::Key&)
{
    Toggle();
    return true;
}

// May be called when nothing is registered, since the empty handle then skips the removal.
// Clearing the handle afterwards keeps a second call from removing again.
void ChallengeOverviewPerkCard2d::WithdrawBackKey()
{
    if (ButtonEvents* keys = buttonEvents.Get()) keys->Remove(BackCallback(*this));
    buttonEvents = nullptr;
}

void ChallengeOverviewPerkCard2d::InitialiseData()
{
    // Without a selected challenge both lists stay empty and the card opens with no rows, rather
    // than keeping those of an earlier challenge.
    enabledPerks.clear();
    enabledStaff.clear();
    const LaunchData* launch = overview ? overview->Selected() : nullptr;
    if (launch != nullptr) {
        std::vector<const Perk*> sorted;
        for (const Perk* perk : launch->startupPerks)
            if (perk != nullptr) sorted.push_back(perk);
        // From the map's majors down to the insurgents', each kind in the challenge's order.
        std::ranges::stable_sort(sorted, [](const Perk* a, const Perk* b) {
            return static_cast<int32_t>(a->perktype) > static_cast<int32_t>(b->perktype);
        });
        bool mapHeader = false, playerHeader = false, rebelHeader = false;
        for (const Perk* perk : sorted) {
            // A null entry stands for a header and goes in before the first perk of its kind.
            // Since each kind gets one header, the sort has to keep the kinds together. Two map
            // perks and one insurgent perk become null, map, map, null, insurgent: five rows.
            bool& header = IsMap(*perk) ? mapHeader : IsPlayer(*perk) ? playerHeader : rebelHeader;
            if (!header) enabledPerks.push_back(nullptr);
            header = true;
            enabledPerks.push_back(perk);
        }
        const std::vector<const Staff*> advisors = AdvisorsOf(*launch);
        if (!advisors.empty()) {
            // The advisors follow the same scheme, with a null as their header and no header at
            // all when there are none.
            enabledStaff.push_back(nullptr);
            enabledStaff.insert(enabledStaff.end(), advisors.begin(), advisors.end());
        }
    }
    // Reloading must come after both lists are filled, because the list asks this card for the
    // number of rows and their contents.
    if (eng::RecyclingScrollList* shown = list.Get()) {
        shown->SetDataSource(this);
        shown->ClearAll();
        shown->ReloadData(0.0f);
    }
    ButtonEvents* keys = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<ButtonEvents>();
    if (keys == nullptr) {
        Log::Warning("No ButtonEvents instance found. MenuPopup will not close on back button pressed.");
        return;
    }
    // Withdrawing first keeps the card from being registered twice. It also clears buttonEvents,
    // so the new handle has to be stored after it, not before.
    WithdrawBackKey();
    buttonEvents = keys;
    keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button), BackCallback(*this));
}

// Headers count as rows. Five perk rows and a header with two advisors make 8 cells, with indices
// 0 to 4 for perks and 5 to 7 for advisors.
int32_t ChallengeOverviewPerkCard2d::GetNumberOfCells(eng::RecyclingScrollList&)
{
    return static_cast<int32_t>(enabledPerks.size() + enabledStaff.size());
}

float ChallengeOverviewPerkCard2d::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    return PerkRows::kRowHeight;
}

eng::CellView* ChallengeOverviewPerkCard2d::GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t)
{
    ListBuffItem* pattern = listItem.Get();
    if (pattern == nullptr) return nullptr;
    // The pattern is active just while the list takes a row from it and is switched off at the
    // end. A return placed in between would leave it on view.
    pattern->GetEntity().SetActive(true);
    auto* row = dynamic_cast<ListBuffItem*>(shown.GetCellView(*pattern));
    const auto perkRows = static_cast<int32_t>(enabledPerks.size());
    if (row != nullptr && dataIndex >= 0) {
        // Shading goes by the index in the whole list, so the alternation carries on from the
        // perks into the advisors: after five perk rows, the advisors' header at index 5 is an odd
        // row.
        const bool on = dataIndex % 2 == 0;
        using Type = ListBuffItem::Type;
        if (dataIndex < perkRows) {
            if (!iconProcessor) iconProcessor.emplace();
            const Perk* perk = enabledPerks[static_cast<size_t>(dataIndex)];
            // A header takes the kind of the perk after it.
            const Perk* next = perk == nullptr && dataIndex + 1 < perkRows
                ? enabledPerks[static_cast<size_t>(dataIndex) + 1]
                : nullptr;
            // In null, map, map, null, insurgent, the null at index 3 looks ahead to index 4. That
            // perk is neither player nor map, so the row becomes the insurgents' header, which is
            // also the fallback.
            const Type type = perk != nullptr        ? Type::Buff
                : next != nullptr && IsPlayer(*next) ? Type::PlayerHeader
                : next != nullptr && IsMap(*next)    ? Type::MapHeader
                                                     : Type::RebelHeader;
            row->InitWith(*iconProcessor, perk, type, on);
        } else if (const auto index = static_cast<size_t>(dataIndex - perkRows); index < enabledStaff.size()) {
            const Staff* staff = enabledStaff[index];
            row->InitWith(staff, staff != nullptr ? Type::Staff : Type::StaffHeader, on);
        }
        // Keeps the row's width and sets the height that GetCellViewSize reports, so that rows and
        // scroll positions agree.
        if (eng::UiRect* rect = row->rect.Get()) rect->SetSizeDelta({ rect->SizeDelta().x, PerkRows::kRowHeight });
    }
    pattern->GetEntity().SetActive(false);
    return row;
}

MenuChallengeOverview2d& MenuChallengeOverview2d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Challenge Overview", "", false);
    MenuChallengeOverview2d& screen = rect.GetEntity().Add<MenuChallengeOverview2d>();
    screen.rectTransform = &rect;
    eng::Transform& frame = rect.GetTransform();
    screen.difficultyText
        = &AddLabel(frame, "Difficulty", "", 40, { 0.05f, 0.86f }, { 0.95f, 0.94f }, MenuLook::kTitle);
    screen.operationNameText = &AddLabel(frame, "Operation", "", 26, { 0.05f, 0.8f }, { 0.95f, 0.86f });
    eng::Image& preview = AddPanel(frame, "Level Preview", { 0.05f, 0.5f }, { 0.6f, 0.78f }, MenuLook::kButton);
    preview.preserveAspect = true;
    screen.levelPreview = &preview;
    eng::Image& governor = AddPanel(frame, "Governor", { 0.64f, 0.56f }, { 0.95f, 0.78f }, MenuLook::kButton);
    governor.preserveAspect = true;
    screen.governerIcon = &governor;
    AddLabel(frame, "Advisors", Locale::Text("Advisors"), 22, { 0.05f, 0.44f }, { 0.95f, 0.49f });
    // Each slot is 0.13 wide and starts 0.15 after the one before, so the sixth ends at 0.93 and a
    // seventh would leave the screen. The picture is a child of its slot, as ConfigureAdviserIcons
    // requires.
    for (size_t i = 0; i < kAdvisorSlots; ++i) {
        const float left = 0.05f + 0.15f * static_cast<float>(i);
        eng::Image& slot = AddPanel(
            frame, "Advisor " + std::to_string(i), { left, 0.35f }, { left + 0.13f, 0.43f }, MenuLook::kButton);
        eng::Image& picture = AddPanel(slot.GetTransform(), "Picture", { 0, 0 }, { 1, 1 }, MenuLook::kText);
        picture.preserveAspect = true;
        screen.adviserIcons.push_back({ &picture, &slot });
    }
    AddLabel(frame, "Held", Locale::Text("Zones held at the start"), 22, { 0.05f, 0.28f }, { 0.95f, 0.33f });
    AddLabel(frame, "Player Label", Locale::Text("Government"), 20, { 0.05f, 0.23f }, { 0.5f, 0.28f });
    AddLabel(frame, "Rebel Label", Locale::Text("Insurgents"), 20, { 0.5f, 0.23f }, { 0.95f, 0.28f });
    screen.mapControlPlayer = &AddLabel(frame, "Player", "", 26, { 0.05f, 0.18f }, { 0.5f, 0.23f });
    screen.mapControlRebel = &AddLabel(frame, "Rebel", "", 26, { 0.5f, 0.18f }, { 0.95f, 0.23f });
    screen.perksButton = &AddButton(frame, "Perks", Locale::Text("Perks"), { 0.27f, 0.12f }, { 220, 56 });
    screen.startButton = &AddButton(frame, "Start", Locale::Text("Start"), { 0.73f, 0.12f }, { 220, 56 });
    screen.backButton = &AddButton(frame, "Back", Locale::Text("Back"), { 0.5f, 0.05f }, { 200, 56 });

    // The perk card lies over the screen while it is open.
    eng::Image& card = AddCard(frame, "Perk Card", { 0.04f, 0.1f }, { 0.96f, 0.9f }, MenuLook::kPanel);
    eng::RecyclingScrollList& list = AddScrollList(card.GetTransform(), "List", { 0, 0 }, { 1, 1 }, { -24, -96 });
    list.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, 24 });
    auto& perkCard = card.GetEntity().Add<ChallengeOverviewPerkCard2d>();
    perkCard.list = list;
    perkCard.listItem = &PerkRows::AddRowTemplate(list.scrollRect->content->GetTransform());
    perkCard.overview = &screen;
    eng::Button& close = AddButton(card.GetTransform(), "Close", Locale::Text("Close"), { 0.5f, 0 }, { 180, 48 });
    close.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, 36 });
    // The card must start inactive, because Toggle goes by its current state: on an active card
    // the first tap on Perks would close it.
    card.GetEntity().SetActive(false);
    screen.perkCard = &perkCard;

    // The handlers refer to the screen and the card, so both must outlive these connections, which
    // the screen holds.
    screen.m_connections.push_back(
        screen.startButton->onClick.Connect([&screen] { screen.OnStartGameButtonPressed(); }));
    screen.m_connections.push_back(screen.perksButton->onClick.Connect([&perkCard] { perkCard.Toggle(); }));
    screen.m_connections.push_back(close.onClick.Connect([&perkCard] { perkCard.Toggle(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] { screen.GoBack(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuChallengeOverview2d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuChallengeOverview::OnWillBecomeVisible(previous, forward);
    const LaunchData* launch = Selected();
    if (launch == nullptr) return;
    if (eng::Label* kind = difficultyText.Get()) {
        if (launch->difficulty == Difficulty::Brutal) kind->SetText(Locale::Text("Brutal Challenge"));
        if (launch->difficulty == Difficulty::Normal) kind->SetText(Locale::Text("Standard Challenge"));
    }
    // Replaces the name in capitals that the base has just written to the same label, so the base
    // call has to come first.
    if (eng::Label* name = operationNameText.Get())
        name->SetText(Locale::Text("Operation: {0}", Locale::Text(launch->operationName)));
    if (eng::Image* portrait = governerIcon.Get(); portrait != nullptr && launch->partner != nullptr)
        portrait->sprite = LoadPortrait(launch->partner->GetImage());
    if (eng::Image* preview = levelPreview.Get(); preview != nullptr && launch->meta != nullptr)
        preview->sprite = LoadPortrait(launch->meta->preview_image);
}

void MenuChallengeOverview2d::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    MenuChallengeOverview::OnWillBecomeHidden(next, forward);
    // Leaving with the card open would otherwise keep its back-key callback registered, and the
    // key would go on toggling a card on a hidden screen.
    if (ChallengeOverviewPerkCard2d* card = perkCard.Get()) card->ForceClose();
}

void MenuChallengeOverview2d::ConfigureAdviserIcons(const LaunchData& launchData)
{
    // The phone colours the slot rather than the picture.
    MenuChallengeOverview::ConfigureAdviserIcons(launchData);
    const std::vector<const Staff*> chosen = AdvisorsOf(launchData);
    for (size_t i = 0; i < adviserIcons.size() && i < chosen.size(); ++i) {
        // The base has put the advisor's colour on the picture; white takes it off again before
        // the slot behind receives it.
        if (eng::Image* picture = adviserIcons[i].image.Get()) picture->color = eng::Color::White();
        if (eng::Image* slot = adviserIcons[i].background.Get()) slot->color = Staff::GetColor(*chosen[i]);
    }
}

void MenuChallengeOverview2d::OnStartGameButtonPressed()
{
    SoundController::Click();
    StartGame();
}

void MenuChallengeOverview2d::StartGame()
{
    DoRUV* root = doRUV.Get();
    LaunchData* launch = Selected();
    if (root == nullptr || launch == nullptr) return;
    CountStartedGame(*launch);
    // Selected gives null when there is no challenge manager, so the check above also covers the
    // use of challengeManager here.
    root->launcher = root->challengeManager->selectedChallengeLaunchData;
    // Plain GoForward, as OnStartGameButtonPressed has already played the click.
    if (MenuScreen* next = preloader.Get()) root->GoForward(*next);
}

} // namespace korvun::game
