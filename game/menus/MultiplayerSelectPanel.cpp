/*
 * Assembles one lobby tile from a frame, a picture that doubles as a button, two labels and two
 * pins, then fills and repaints it on request. A click only reports panelNumber through
 * onClickCallback; the tile changes its look when its owner calls SetSelected with the new picks.
 * SetSelected follows either the coop or the versus rules, and both fall back to SetDeselected
 * when nobody holds the tile. Widgets are reached through handles that are tested before use, so a
 * tile lacking one of them still updates the rest.
 */
#include "game/menus/MultiplayerSelectPanel.h"

#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerPin.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "foundation/data/Locale.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::StateSprite;

namespace {
// The alpha stays at 1, so an unpicked picture turns darker without becoming see-through.
constexpr eng::Color kFaded { 0.45f, 0.45f, 0.45f, 1.0f };

std::string Upper(std::string text)
{
    // The bytes pass as unsigned char because toupper is undefined for negative values, which
    // bytes of accented letters can have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string IncomeBonus(float sum)
{
    return Locale::Text("{0} income bonus", Locale::Percent(sum, 0, true));
}
} // namespace

MultiplayerSelectPanel& MultiplayerSelectPanel::Build(
    eng::Transform& parent, DoruvMultiplayerController* controller, bool withInfo)
{
    eng::UiRect& rect = AddRect(parent, "Select Panel", { 0, 0 }, { 0, 0 });
    eng::Image& frame = rect.GetEntity().Add<eng::Image>();
    StateSprite& highlight = rect.GetEntity().Add<StateSprite>();
    highlight.image = &frame;
    // These names are the keys that the SetSelected methods and SetDeselected hand to SwitchState,
    // so a name changed here must change there too.
    const std::pair<const char*, eng::Color> looks[]
        = { { "local", { 0.35f, 0.62f, 0.90f, 1 } }, { "opponent", { 0.90f, 0.52f, 0.30f, 1 } },
              { "shared", { 0.70f, 0.55f, 0.85f, 1 } }, { "none", MenuLook::kPanel } };
    for (const auto& [name, colour] : looks) {
        StateSprite::Bundle look(name, nullptr);
        look.color = colour;
        highlight.images.push_back(look);
    }
    // Index 3 is the fourth look above, "none", so a new tile starts unpicked. Reordering the
    // looks means changing this number.
    highlight.initialStateIndex = 3;
    eng::UiRect& pictureRect = AddRect(rect.GetTransform(), "Preview", { 0.05f, 0.25f }, { 0.95f, 0.95f });
    eng::Image& picture = pictureRect.GetEntity().Add<eng::Image>();
    picture.preserveAspect = true;
    eng::Button& button = pictureRect.GetEntity().Add<eng::Button>();
    eng::Label& name
        = AddLabel(rect.GetTransform(), "Name", "", 18, { 0.02f, 0.08f }, { 0.98f, 0.25f }, MenuLook::kTitle);
    eng::Label& bonus = AddLabel(rect.GetTransform(), "Income Bonus", "", 14, { 0.02f, 0 }, { 0.98f, 0.1f });
    MultiplayerSelectPanel& panel = rect.GetEntity().Add<MultiplayerSelectPanel>();
    panel.previewImage = &picture;
    panel.itemName = &name;
    panel.selectedHighlight = &highlight;
    panel.selectButton = &button;
    panel.startingBonusText = &bonus;
    // The bonus line stays hidden until ConfigureWithLaunchData meets a versus game.
    bonus.GetEntity().SetActive(false);
    panel.localPin = &MultiplayerPin::Build(rect.GetTransform(), controller);
    // Both anchors are the same point, so the pin does not stretch with the tile. The opponent's
    // pin mirrors it: 0.12 from the left edge here, 0.88 there.
    panel.localPin->GetEntity().Get<eng::UiRect>()->SetAnchors({ 0.12f, 0.9f }, { 0.12f, 0.9f });
    panel.opponentPin = &MultiplayerPin::Build(rect.GetTransform(), controller);
    panel.opponentPin->GetEntity().Get<eng::UiRect>()->SetAnchors({ 0.88f, 0.9f }, { 0.88f, 0.9f });
    if (withInfo) {
        panel.mapInfoButton = &AddButton(rect.GetTransform(), "Info", "i", { 0.9f, 0.3f }, { 32, 32 }, 18);
        // The callback is looked up at the moment of the click, so the owner may set it after
        // Build; until then a click does nothing.
        panel.m_connections.push_back(panel.mapInfoButton->onClick.Connect([&panel] {
            if (panel.onInfoCallback) panel.onInfoCallback(panel.panelNumber);
        }));
    }
    panel.m_connections.push_back(button.onClick.Connect([&panel] { panel.OnSelectedLocally(); }));
    // A new panel shows no pins.
    panel.localPin->GetEntity().SetActive(false);
    panel.opponentPin->GetEntity().SetActive(false);
    return panel;
}

// Governor tiles carry no bonus line of their own, so one left from an earlier region is hidden.
// The info button is left as it was.
void MultiplayerSelectPanel::ConfigureWithGovernor(const Partner& partner, int32_t number)
{
    if (previewImage) previewImage->sprite = LoadPortrait(partner.sprite);
    if (itemName) itemName->SetText(Locale::Text(partner.title));
    panelNumber = number;
    if (startingBonusText) startingBonusText->GetEntity().SetActive(false);
}

// Without meta the old picture and name stay, while the number, the info button and the bonus
// line's visibility are still updated.
void MultiplayerSelectPanel::ConfigureWithLaunchData(
    const LaunchData& launchData, int32_t number, bool isCampaign, const Partner* partner)
{
    if (previewImage && launchData.meta) {
        // No map carries a desktop picture of its own: the map's preview stands for it, on both layouts.
        const Launcher& map = *launchData.meta;
        previewImage->sprite
            = LoadPortrait(map.preview_image_computer.empty() ? map.preview_image : map.preview_image_computer);
    }
    // The region name is translated before it is put in capitals, so the lookup sees the name as
    // stored.
    if (itemName && launchData.meta) itemName->SetText(Upper(Locale::Text(launchData.meta->region_name)));
    if (mapInfoButton) mapInfoButton->GetEntity().SetActive(isCampaign);
    // A launch without multiplayer metadata counts as not versus.
    const bool versus = launchData.multiplayerMetadata && launchData.multiplayerMetadata->isVersus();
    if (startingBonusText) {
        startingBonusText->GetEntity().SetActive(versus);
        // The two modifiers are added, not multiplied: a map at 0.10 with a governor at 0.05 gives
        // 0.15, and no governor adds 0.
        if (versus && launchData.meta)
            startingBonusText->SetText(
                IncomeBonus(launchData.meta->mapIncomeMod + (partner ? partner->partnerIncomeMod : 0)));
    }
    panelNumber = number;
}

// Rewrites the bonus after the player changes governor. It sets only the text; whether the line is
// visible was decided by ConfigureWithLaunchData.
void MultiplayerSelectPanel::UpdateIncomeModifier(const LaunchData* launcher, const Partner* partner)
{
    if (!launcher || !launcher->meta || !startingBonusText) return;
    if (!launcher->multiplayerMetadata || !launcher->multiplayerMetadata->isVersus()) return;
    startingBonusText->SetText(IncomeBonus(launcher->meta->mapIncomeMod + (partner ? partner->partnerIncomeMod : 0)));
}

void MultiplayerSelectPanel::OnSelectedLocally()
{
    if (onClickCallback) onClickCallback(panelNumber);
}

void MultiplayerSelectPanel::SetFaded(bool fade)
{
    m_faded = fade;
    // White leaves the picture's own colours unchanged.
    if (previewImage) previewImage->color = fade ? kFaded : eng::Color { 1, 1, 1, 1 };
}

void MultiplayerSelectPanel::RemovePin(MultiplayerPin* pin)
{
    if (!pin) return;
    pin->Hide();
    pin->GetEntity().SetActive(false);
}

void MultiplayerSelectPanel::SetSelected(bool forLocalPlayer, bool forOpponent, bool isCoopLobby)
{
    if (isCoopLobby)
        SetSelectedForCoop(forLocalPlayer, forOpponent);
    else
        SetSelectedForVersus(forLocalPlayer, forOpponent);
}

// Coop shows a single pin, so localPin serves either player and the flag given to Show tells whose
// animal it stands for. The local player is tested first: with both flags set the tile looks
// "local" and unfaded.
void MultiplayerSelectPanel::SetSelectedForCoop(bool forLocalPlayer, bool forOpponent)
{
    if (forLocalPlayer) {
        if (selectedHighlight) selectedHighlight->SwitchState("local");
        if (localPin) localPin->Show(true);
        SetFaded(false);
    } else if (forOpponent) {
        if (selectedHighlight) selectedHighlight->SwitchState("opponent");
        if (localPin) localPin->Show(false);
        SetFaded(true);
    } else {
        SetDeselected();
    }
}

void MultiplayerSelectPanel::SetSelectedForVersus(bool forLocalPlayer, bool forOpponentPlayer)
{
    if (forLocalPlayer && forOpponentPlayer) {
        if (selectedHighlight) selectedHighlight->SwitchState("shared");
        if (localPin) localPin->Show(true);
        if (opponentPin) opponentPin->Show(false);
        SetFaded(false);
    } else if (forLocalPlayer) {
        if (selectedHighlight) selectedHighlight->SwitchState("local");
        if (localPin) localPin->Show(true);
        // The tile may have been "shared" a moment ago, so the other player's pin has to be taken
        // down explicitly.
        RemovePin(opponentPin.Get());
        SetFaded(false);
    } else if (forOpponentPlayer) {
        if (selectedHighlight) selectedHighlight->SwitchState("opponent");
        RemovePin(localPin.Get());
        if (opponentPin) opponentPin->Show(false);
        // Fading follows the local player's pick alone, so a tile held only by the opponent is
        // dimmed although it is highlighted.
        SetFaded(true);
    } else {
        SetDeselected();
    }
}

void MultiplayerSelectPanel::SetDeselected()
{
    RemovePin(localPin.Get());
    RemovePin(opponentPin.Get());
    SetFaded(true);
    if (selectedHighlight) selectedHighlight->SwitchState("none");
}

} // namespace korvun::game
