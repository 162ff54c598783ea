/*
 * Draws the co-operative strip, one row per partner, and builds its widgets. Build creates the
 * tree under a frame and stores handles to the parts that change; the base class then drives them,
 * once for names and captions and again at each quarter update. The value overrides call the base
 * first, which comes back through UpdateValueText here for the four figures, and then add the zone
 * bars and the tooltip text. Index 0 is the local player's row and index 1 the partner's in each
 * of the arrays, and stability alone is drawn once for the pair.
 */
#include "game/multiplayer/match/ui/MultiplayerTopPanelCoop.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/multiplayer/match/ui/UplinkWidgets.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::ui {

using korvun::engine::Locale;

void MultiplayerTopPanelCoop::SetInitialValues(bool coop, const std::string& localPlayerName,
    const std::string& opponentName, std::shared_ptr<eng::Sprite> localAnimal,
    std::shared_ptr<eng::Sprite> opponentAnimal)
{
    // The base stores the names and the match kind that later updates rely on. The sprites are
    // moved into it and are not to be used below.
    MultiplayerTopPanel::SetInitialValues(
        coop, localPlayerName, opponentName, std::move(localAnimal), std::move(opponentAnimal));
    for (eng::Handle<eng::Label>& tip : reputationTooltip)
        ShowText(tip, coop ? Locale::Text("Reputation Change") : Locale::Text("Reputation"));
}

void MultiplayerTopPanelCoop::UpdateValueText(
    size_t index, float authChange, float corruption, float money, float rebels, float authority)
{
    // One test serves the three arrays below, as they all hold two entries.
    if (index >= rebelText.size()) return;
    // This override replaces the base version without calling it, so the reputation has to be
    // written from here.
    UpdateReputationText(index, authChange, authority);
    ShowText(rebelText[index], Locale::Number(rebels, 0, false));
    ShowText(moneyText[index], Locale::Number(money, 0, false));
    ShowText(corruptionText[index], Locale::Percent(corruption, 0, false));
}

void MultiplayerTopPanelCoop::UpdateLocalValues(
    const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other)
{
    MultiplayerTopPanel::UpdateLocalValues(world, other);
    const korvun::game::WorldSimulation& region = *world.simulation;
    // Three plain integers in the order total, stable, hostile: the compiler will not notice two
    // of them exchanged, here or in the opponent's update.
    UpdateBars(kLocal, region.num_zones, region.num_zone_gov_control, region.num_zone_rebel_control);
    UpdateZoneTooltip(kLocal, region.num_zones, region.num_zone_gov_control, region.num_zone_rebel_control);
}

void MultiplayerTopPanelCoop::UpdateOpponentValues(
    const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other)
{
    // The partner's figures and zone counts all come from the shared record; the world is only
    // passed along.
    MultiplayerTopPanel::UpdateOpponentValues(world, other);
    UpdateBars(kOther, other.coopOpponentTotalZones, other.coopOpponentGovZones, other.coopOpponentRebelZones);
    UpdateZoneTooltip(kOther, other.coopOpponentTotalZones, other.coopOpponentGovZones, other.coopOpponentRebelZones);
}

void MultiplayerTopPanelCoop::UpdateBars(size_t index, int32_t numZones, int32_t numGov, int32_t numRebel)
{
    if (index >= neutralBars.size()) return;
    const float zones = static_cast<float>(numZones);
    // What is called neutral here includes the stable zones, because the stable bar is drawn over
    // it. With 20 zones, 8 stable and 5 hostile, neutral is 75 and stable 40: blue covers 40
    // percent of the track, grey shows from there to 75, and the last 25 stay red. No zones give
    // two empty bars instead of a division by zero.
    const float neutral = numZones == 0 ? 0.0f : static_cast<float>(numZones - numRebel) / zones * 100.0f;
    const float stable = numZones == 0 ? 0.0f : static_cast<float>(numGov) / zones * 100.0f;
    if (eng::Image* bar = neutralBars[index].Get()) bar->fillAmount = neutral / 100.0f;
    if (eng::Image* bar = stableBars[index].Get()) bar->fillAmount = stable / 100.0f;
}

void MultiplayerTopPanelCoop::UpdateZoneTooltip(size_t index, int32_t numZones, int32_t numGov, int32_t numRebel)
{
    MultiplayerStabilityTooltip* tip = stabilityTooltip.Get();
    // The index test covers both tooltip arrays and the names, which hold two entries each.
    if (tip == nullptr || index >= tip->playerNameText.size()) return;
    ShowText(tip->playerNameText[index], Locale::Text("<b>{0}'s Zones</b>", playerStringNames[index]));
    // Unlike the bar, the text leaves the stable zones out of the neutral count: 20 zones with 8
    // stable and 5 hostile read as 7 neutral, so the three lines add up to the total.
    ShowText(tip->playerInfoText[index],
        Locale::Text("Stable: {0}\nNeutral: {1}\nHostile: {2}", Locale::Number(numGov, false),
            Locale::Number(numZones - numGov - numRebel, false), Locale::Number(numRebel, false)));
}

void MultiplayerTopPanelCoop::UpdateStability(
    const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other)
{
    // Both stabilities are percentages: the text shows their mean.
    const float mean = (world.simulation->stability() + other.onlineCoopOpponentStability) / 200.0f;
    // Dividing the sum by 200 takes the mean and turns it into a fraction in one step: 60 and 80
    // give 0.7, which is what Percent receives.
    ShowText(stabilityText, Locale::Text("{operation} Stability {0}", Locale::Percent(mean, 0, false)));
}

MultiplayerTopPanelCoop& MultiplayerTopPanelCoop::Build(eng::UiRect& frame)
{
    // The panel goes on the frame's own entity, where BuildPlayers also adds the group that
    // OnFrame looks up.
    MultiplayerTopPanelCoop& panel = frame.GetEntity().Add<MultiplayerTopPanelCoop>();
    eng::Transform& root = frame.GetTransform();
    eng::Image& back = AddMinimapRect(root, "Back", { 0.0f, 0.0f }, { 1.0f, 1.0f }).GetEntity().Add<eng::Image>();
    // Opaque enough that the map's names under the panel do not read through its figures.
    back.color = { 0.08f, 0.09f, 0.12f, 0.97f };
    // Only the hover area over the zone bars is meant to catch the pointer, so the other images
    // built here turn it off.
    back.raycastTarget = false;
    // A row per partner under a strip of headings; the pair's stability at the right end.
    constexpr float kRowLow[2] = { 0.38f, 0.02f };
    // Fractions of the panel's height, counted from the bottom: the local player has the upper
    // row, 0.38 to 0.72, the partner the lower, and the headings take what is left above 0.72.
    constexpr float kRowHigh[2] = { 0.72f, 0.38f };
    // Room for the longest heading on one line, on the phone's narrower panel as well.
    constexpr float kReputationLeft = 0.22f;
    std::array<PlayerPlace, 2> places;
    for (size_t i = 0; i < 2; ++i)
        places[i] = { { eng::Vector2 { 0.01f, kRowLow[i] }, eng::Vector2 { 0.05f, kRowHigh[i] } },
            { eng::Vector2 { 0.06f, kRowLow[i] }, eng::Vector2 { kReputationLeft, kRowHigh[i] } },
            { eng::Vector2 { kReputationLeft, kRowLow[i] }, eng::Vector2 { 0.36f, kRowHigh[i] } },
            eng::TextAlignment::MiddleLeft };
    panel.BuildPlayers(root, places);
    const eng::Color heading { 0.6f, 0.62f, 0.66f, 1.0f };
    // The text given is the key for Locale, so headings are passed untranslated.
    const auto head = [&](const char* text, float left, float right) {
        eng::Label& label = AddUplinkText(
            root, "Heading", { left, 0.72f }, { right, 1.0f }, 10, eng::TextAlignment::MiddleLeft, 1.0f, heading);
        // A heading stays on its strip: a narrow panel takes a smaller size rather than a second line over its edge.
        label.wrap = false;
        // The size may shrink from 10 to 8 to fit the width.
        label.bestFit = true;
        label.bestFitMinSize = 8;
        label.bestFitMaxSize = 10;
        label.SetText(Locale::Text(text));
    };
    head("Reputation Change", kReputationLeft, 0.37f);
    const char* figures[] = { "Insurgents", "Funds", "Corruption" };
    // Paired with the headings above by position, so the two lists must keep the same order and
    // length, and the loop's bound with them.
    std::array<eng::Handle<eng::Label>, 2>* values[] = { &panel.rebelText, &panel.moneyText, &panel.corruptionText };
    // Each figure's column holds its heading whole at the headings' size.
    constexpr float kFigureWidth = 0.09f;
    for (size_t f = 0; f < 3; ++f) {
        // The columns start at 0.37, 0.46 and 0.55 and the last ends at 0.64, just short of the
        // zone column at 0.645. A fourth would run into it.
        const float left = 0.37f + static_cast<float>(f) * kFigureWidth;
        head(figures[f], left, left + kFigureWidth);
        for (size_t i = 0; i < 2; ++i)
            (*values[f])[i] = AddUplinkText(root, "Value", { left, kRowLow[i] }, { left + kFigureWidth, kRowHigh[i] },
                11, eng::TextAlignment::MiddleLeft, 1.0f);
    }
    head("Zones", 0.645f, 0.755f);
    for (size_t i = 0; i < 2; ++i) {
        // The zones out of insurgent hands, and over them the stable ones, on the hostile zones' red.
        const float middle = (kRowLow[i] + kRowHigh[i]) / 2.0f;
        // Each track is 0.2 high around the middle of its row: 0.45 to 0.65 for the local player,
        // 0.1 to 0.3 for the partner.
        eng::UiRect& track = AddMinimapRect(root, "ZoneBars", { 0.645f, middle - 0.1f }, { 0.755f, middle + 0.1f });
        eng::Image& trackImage = track.GetEntity().Add<eng::Image>();
        trackImage.color = { 0.55f, 0.14f, 0.12f, 1.0f };
        trackImage.raycastTarget = false;
        // Neutral is made first so that stable lies over it. The other way round, grey would hide
        // the blue, since the neutral share contains the stable one.
        for (const bool stable : { false, true }) {
            eng::Image& fill = AddMinimapRect(track.GetTransform(), stable ? "Stable" : "Neutral", { 0, 0 }, { 1, 1 })
                                   .GetEntity()
                                   .Add<eng::Image>();
            fill.type = eng::ImageType::Filled;
            fill.fillMethod = eng::FillMethod::Horizontal;
            // Until the first update both fills are empty and the track shows red from end to end.
            fill.fillAmount = 0.0f;
            fill.raycastTarget = false;
            fill.color = stable ? eng::Color { 0.27f, 0.62f, 0.86f, 1.0f } : eng::Color { 0.72f, 0.72f, 0.68f, 1.0f };
            (stable ? panel.stableBars : panel.neutralBars)[i] = fill;
        }
        // The heading's text, read by the reputation's hover.
        panel.reputationTooltip[i] = AddUplinkText(root, "ReputationTip", { kReputationLeft, kRowLow[i] },
            { 0.37f, kRowHigh[i] }, 8, eng::TextAlignment::MiddleLeft, 1.0f);
        // The label starts inactive; SetInitialValues writes its text all the same.
        panel.reputationTooltip[i]->GetEntity().SetActive(false);
    }
    panel.stabilityText = AddUplinkText(root, "Stability", { 0.76f, 0.0f }, { 0.99f, 1.0f }, 10,
        eng::TextAlignment::MiddleCenter, 1.0f, { 0.86f, 0.63f, 0.24f, 1.0f });
    // The zone bars' hover box, under the panel.
    eng::UiRect& bars = AddMinimapRect(root, "ZoneBarsHover", { 0.645f, 0.0f }, { 0.755f, 0.72f });
    // Fully transparent, this image is there for the pointer to hit, so it alone keeps its
    // raycastTarget as it comes.
    eng::Image& catcher = bars.GetEntity().Add<eng::Image>();
    catcher.color = { 0.0f, 0.0f, 0.0f, 0.0f };
    MultiplayerStabilityTooltip& tip = bars.GetEntity().Add<MultiplayerStabilityTooltip>();
    // Anchors outside 0 to 1 place the box beyond its parent: 3.4 times the hover area's width,
    // centred on it, and hanging 1.8 times its height below the lower edge.
    eng::UiRect& box = AddMinimapRect(bars.GetTransform(), "Tooltip", { -1.2f, -1.8f }, { 2.2f, 0.0f });
    eng::Image& boxBack = box.GetEntity().Add<eng::Image>();
    boxBack.color = { 0.05f, 0.06f, 0.08f, 0.94f };
    boxBack.raycastTarget = false;
    for (size_t i = 0; i < 2; ++i) {
        // Two halves side by side: the local player's text from 0.04 to 0.5, the partner's from
        // 0.54 to 1.
        const float left = static_cast<float>(i) * 0.5f;
        tip.playerNameText[i] = AddUplinkText(box.GetTransform(), "Name", { left + 0.04f, 0.7f }, { left + 0.5f, 1.0f },
            10, eng::TextAlignment::MiddleLeft, 1.0f);
        tip.playerInfoText[i] = AddUplinkText(box.GetTransform(), "Info", { left + 0.04f, 0.0f }, { left + 0.5f, 0.7f },
            9, eng::TextAlignment::UpperLeft, 1.0f);
    }
    tip.tooltipBox = box.GetEntity();
    box.GetEntity().SetActive(false);
    // UpdateZoneTooltip and the base's HideTooltip reach the box through this handle and do
    // nothing while it is empty.
    panel.stabilityTooltip = tip;
    // The panel is not bound to a match yet: its frames do nothing until Follow is called.
    return panel;
}

} // namespace korvun::ui
