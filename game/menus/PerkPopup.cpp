/*
 * Builds the campaign's perk popup in code, fills it from the campaign and serves as the data
 * source of its scrolling list. Show checks its inputs, has Build lay out a hidden panel, stores
 * the campaign and options, then activates the popup and calls ReloadGUI. That call gathers the
 * perk groups into allEnabledPerks, where a null entry stands for a header, and the list reads the
 * vector back through the three cell methods. The back key and the close button both end in
 * Minimize.
 */
#include "game/menus/PerkPopup.h"

#include "game/menus/MenuScreen.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkRows.h"

#include "game/app/perks/Perk.h"
#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/Campaign.h"
#include "game/view/ListBuffItem.h"
#include "game/view/PerkGroups.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Screen.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

ButtonEvents::ButtonCallback BackCallback(PerkPopup& popup)
{
    return ButtonEvents::ButtonCallback::Of(popup, &PerkPopup::OnBackButton);
}

} // namespace

PerkPopup* PerkPopup::Show(std::shared_ptr<Campaign> campaign, MenuScreen* menuScreen, bool showMapPerks)
{
    return Show(std::move(campaign), MenuPopup::FindRoot(), menuScreen, showMapPerks);
}

// Returns null when the campaign or the root is missing. The fields are set before the entity is
// activated and before ReloadGUI, which reads campaign and showMapPerks. The returned pointer
// carries no ownership: Minimize destroys the popup's entity, so it must not be used after that.
PerkPopup* PerkPopup::Show(
    std::shared_ptr<Campaign> campaign, eng::Transform* root, MenuScreen* menuScreen, bool showMapPerks)
{
    if (!campaign) {
        Log::Warning("The Perk Popup hasn't been passed a campain.");
        return nullptr;
    }
    if (root == nullptr) {
        Log::Error("No canvas to show the campaign's perks on");
        return nullptr;
    }
    PerkPopup& popup = Build(*root);
    popup.campaign = std::move(campaign);
    popup.showMapPerks = showMapPerks;
    popup.menuScreen = menuScreen;
    popup.GetEntity().SetActive(true);
    popup.ReloadGUI();
    SoundController::Click();
    return &popup;
}

PerkPopup& PerkPopup::Build(eng::Transform& root)
{
    eng::UiRect& rect = AddRect(root, kTemplate, { 0, 0 }, { 1, 1 });
    rect.GetEntity().SetActive(false);
    // The veil takes every touch outside the panel, so the screen behind waits until the popup closes.
    eng::Color veil = MenuLook::kPanel;
    veil.a = 0.75f;
    AddPanel(rect.GetTransform(), "Veil", { 0, 0 }, { 1, 1 }, veil);
    eng::Image& panel = AddCard(rect.GetTransform(), "Panel", { 0.5f, 0.5f }, { 0.5f, 0.5f }, MenuLook::kPanel,
        { kWidth, 120 + PerkRows::kRowHeight * kDefaultMaxRows });
    eng::UiRect& area = *panel.GetEntity().Get<eng::UiRect>();
    eng::Label& heading = AddLabel(area.GetTransform(), "Title", Locale::Text("<b>Campaign Tactics</b>"), 28, { 0, 1 },
        { 1, 1 }, MenuLook::kTitle);
    eng::UiRect* title = heading.GetEntity().Get<eng::UiRect>();
    title->SetSizeDelta({ -24, 48 });
    title->SetPivot({ 0.5f, 1 });
    title->SetAnchoredPosition({ 0, -8 });

    // The negative size leaves 136 units of the panel's height to the title and the close button;
    // kFrame in ResizePanel repeats this number and has to change with it.
    eng::RecyclingScrollList& list = AddScrollList(area.GetTransform(), "List", { 0, 0 }, { 1, 1 }, { -24, -136 });
    list.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, 8 });
    eng::UiRect& content = *list.scrollRect->content;

    eng::Button& close = AddButton(area.GetTransform(), "Close", Locale::Text("Close"), { 0.5f, 0 }, { 180, 48 }, 24);
    close.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, 36 });

    PerkPopup& popup = rect.GetEntity().Add<PerkPopup>();
    popup.rowTemplate = &PerkRows::AddRowTemplate(content.GetTransform());
    popup.scroller = list;
    popup.parentRectArea = area;
    popup.closeButton = close;
    popup.m_close = close.onClick.Connect([&popup] { popup.Minimize(); });
    list.SetDataSource(&popup);
    return popup;
}

void PerkPopup::OnEnabled()
{
    ButtonEvents* keys = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<ButtonEvents>();
    if (keys == nullptr) {
        Log::Warning("No ButtonEvents instance found. MenuPopup will not close on back button pressed.");
        return;
    }
    buttonEvents = keys;
    keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button), BackCallback(*this));
}

void PerkPopup::OnDisabled()
{
    // Uses the handle stored by OnEnabled instead of a new search, so the callback is taken off
    // the object it was registered with. The handle is empty when OnEnabled found none.
    if (ButtonEvents* keys = buttonEvents.Get()) keys->Remove(BackCallback(*this));
    buttonEvents = nullptr;
}

void PerkPopup::ReloadGUI()
{
    // Starts from empty lists and header indexes of -1, so a refresh keeps no rows from the last
    // fill and a popup without a campaign has none.
    enabledPlayerPerks.clear();
    enabledRebelPerks.clear();
    enabledMapPerks.clear();
    allEnabledPerks.clear();
    playerHeaderIndex = rebelHeaderIndex = -1;
    if (campaign) {
        // A perk stays marked as new only while its flag says so.
        if (!campaign->newPlayerPerkFlag) campaign->recentPlayer = nullptr;
        if (!campaign->newRebelPerkFlag) campaign->recentRebel = nullptr;
        if (!campaign->newPlayerPerkMajorFlag) campaign->recentPlayerMajor = nullptr;
        enabledPlayerPerks = PerkGroupRows::MajorsFirst(campaign->playerUnlockedPerks);
        enabledRebelPerks = campaign->rebelUnlockedPerks;
        if (showMapPerks && campaign->currentGauntlet)
            enabledMapPerks = PerkGroupRows::MajorsFirst(campaign->currentGauntlet->perks);
        const PerkGroupRows rows = PerkGroupRows::Make(enabledPlayerPerks, enabledRebelPerks, enabledMapPerks);
        allEnabledPerks = rows.rows;
        playerHeaderIndex = rows.playerHeaderIndex;
        rebelHeaderIndex = rows.rebelHeaderIndex;
    }
    eng::RecyclingScrollList* list = scroller.Get();
    if (list == nullptr) return;
    list->ClearAll();
    // Comes after the rows are gathered, because the height depends on their number, and before
    // ReloadData, so the list fills at its new size.
    if (expandable) ResizePanel();
    list->ReloadData(0.0f);
}

void PerkPopup::ResizePanel()
{
    eng::UiRect* panel = parentRectArea.Get();
    if (panel == nullptr) return;
    const float rowHeight = PerkRows::kRowHeight;
    const float spacing = scroller ? scroller->spacing : 0.0f;
    // The screen height, adjusted by the panel's offset, is divided by the row height of 72. An
    // offset of 0 and a height of 1080 give 15 rows; without map perks 0.6 of that is taken, 9
    // rows.
    float rows = (panel->AnchoredPosition().y * 2.2f + static_cast<float>(eng::Screen::Height())) / rowHeight;
    if (!showMapPerks) rows *= 0.6f;
    maxRows = static_cast<int32_t>(std::floor(rows));
    const auto count = static_cast<int32_t>(allEnabledPerks.size());
    // The list area sits inside the panel under its title and above its close button.
    constexpr float kFrame = 136;
    // The panel is resized only while its list area is shorter than maxRows rows. With 15 rows
    // allowed, no spacing and 5 entries, the list gets 72 * 5 + 10 = 370 and the panel 506. Header
    // entries count as full rows here.
    if (panel->SizeDelta().y - kFrame < (rowHeight + spacing) * static_cast<float>(maxRows)) {
        const float listHeight
            = rowHeight * static_cast<float>(std::min(count, maxRows)) + spacing * static_cast<float>(count) + 10;
        // Never taller than the screen it stands on: the rows beyond scroll.
        const eng::Transform* over = GetEntity().GetTransform().Parent();
        const eng::UiRect* screen = over != nullptr ? over->GetEntity().Get<eng::UiRect>() : nullptr;
        // A parent without a rectangle or without height sets no limit. Under a parent 600 high
        // the panel stops at 560.
        const float room = screen != nullptr && screen->Size().y > 0 ? screen->Size().y - 40 : listHeight + kFrame;
        panel->SetSizeDelta({ panel->SizeDelta().x, std::min(listHeight + kFrame, room) });
    }
}

void PerkPopup::Minimize()
{
    // Deactivated first, so that OnDisabled takes the back key callback away before the entity is
    // destroyed.
    GetEntity().SetActive(false);
    eng::Engine::Current().Destroy(GetEntity());
    SoundController::Clack();
}

bool PerkPopup::OnBackButton(const ButtonEvents::Key&)
{
    Minimize();
    return true;
}

int32_t PerkPopup::GetNumberOfCells(eng::RecyclingScrollList&)
{
    // Zero without a campaign or its current gauntlet, even when ReloadGUI has gathered rows.
    return campaign && campaign->currentGauntlet ? static_cast<int32_t>(allEnabledPerks.size()) : 0;
}

float PerkPopup::GetCellViewSize(eng::RecyclingScrollList&, int32_t dataIndex)
{
    const bool header = dataIndex >= 0 && static_cast<size_t>(dataIndex) < allEnabledPerks.size()
        && allEnabledPerks[static_cast<size_t>(dataIndex)] == nullptr;
    return header ? PerkRows::kHeaderHeight : PerkRows::kRowHeight;
}

// The row's height is set on each fill, so a cell that last showed a header at 40 returns to 72
// for a perk.
eng::CellView* PerkPopup::GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t)
{
    ListBuffItem* pattern = rowTemplate.Get();
    if (pattern == nullptr) return nullptr;
    // The template is visible only while the list takes a cell from it, so a row copied from it
    // starts out active.
    pattern->GetEntity().SetActive(true);
    auto* row = dynamic_cast<ListBuffItem*>(list.GetCellView(*pattern));
    if (row != nullptr && dataIndex >= 0 && static_cast<size_t>(dataIndex) < allEnabledPerks.size()) {
        if (!iconProcessor) iconProcessor.emplace();
        const Perk* perk = allEnabledPerks[static_cast<size_t>(dataIndex)];
        const ListBuffItem::Type type = ListBuffItem::PerkRowType(perk, dataIndex, playerHeaderIndex, rebelHeaderIndex);
        row->InitWith(*iconProcessor, perk, type, dataIndex % 2 == 0);
        // A header row is lower than a perk row: its rectangle takes the header's height.
        if (eng::UiRect* shape = row->rect.Get())
            shape->SetSizeDelta({ shape->SizeDelta().x, GetCellViewSize(list, dataIndex) });
    }
    pattern->GetEntity().SetActive(false);
    return row;
}

} // namespace korvun::game
