/*
 * Draws the competitive strip: a tug-of-war bar for stability between the two players, an upright
 * bar for each one's reputation, and a floating number when the opponent's reputation falls.
 * StabilityFill and AuthorityFill turn raw values into bar fills without touching the panel, and
 * the update overrides apply them after the base class has written the reputation labels. The
 * panel remembers the last fill and the last opponent reputation, and the splitter and the
 * floating number come from comparing against them, so each is stored only after its comparison.
 * Build makes the widgets first, then the panel, and joins them.
 */
#include "game/multiplayer/match/ui/MultiplayerTopPanelVersus.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/multiplayer/match/ui/UplinkWidgets.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Locale.h"
#include "foundation/view/FlyingText.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::ui {

using korvun::engine::Locale;

namespace {

/// Spaces become line breaks: the names stand in narrow columns.
std::string Stacked(std::string name)
{
    // Each space becomes its own break, so a name of three words stands on three lines and a
    // double space leaves an empty one.
    std::replace(name.begin(), name.end(), ' ', '\n');
    return name;
}

} // namespace

float MultiplayerTopPanelVersus::StabilityFill(float ownProgress, float otherProgress)
{
    // The tenth root squeezes the range: the floor of 0.01 becomes about 0.63, so small progress
    // still counts for something against a rival.
    const float a = std::pow(std::clamp(ownProgress, 0.01f, 1.0f), 0.1f);
    const float b = std::pow(std::clamp(otherProgress, 0.01f, 1.0f), 0.1f);
    // The result is the local share of two opposed products. Equal progress gives 0.5; 0.5 against
    // 0.1 gives a = 0.933 and b = 0.794, hence 0.192 / (0.192 + 0.053), about 0.78, and the
    // reverse about 0.22. With one side at 1 and the other below it, the full side takes the whole
    // bar.
    const float d = (1.0f - a) * b + a * (1.0f - b);
    // Both sides at 1 make d zero, and the test returns 0 rather than dividing by it.
    return d > 0.0f ? a * (1.0f - b) / d : 0.0f;
}

float MultiplayerTopPanelVersus::AuthorityFill(float otherAuthority, float currentAuthority)
{
    // Zero gives an empty bar, and a negative value must not reach pow, which has no real result
    // for a negative base with a fractional exponent.
    if (currentAuthority <= 0.0f) return 0.0f;
    // The bar is relative to the rival, whose value counts as at least 1 to keep the division
    // sound. Whoever leads is full; 25 against 100 gives 0.25 to the power 0.6, about 0.44, so a
    // trailing player's bar stands higher than the plain ratio.
    return std::pow(std::min(currentAuthority / std::max(otherAuthority, 1.0f), 1.0f), 0.6f);
}

void MultiplayerTopPanelVersus::OnCreated()
{
    // The splitter marks a movement of the bar, so it stays hidden until UpdateStability sees one.
    if (eng::Transform* marker = splitter.Get()) marker->GetEntity().SetActive(false);
}

// Follow does not reach these two labels, so whoever sets up the match has to call this
// separately.
void MultiplayerTopPanelVersus::SetOperationNames(const std::string& local, const std::string& opponent)
{
    ShowText(localOperationName, Stacked(local));
    ShowText(opponentOperationName, Stacked(opponent));
}

void MultiplayerTopPanelVersus::UpdateStability(
    const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other)
{
    const float own = world.simulation->average_zone_stability_progress;
    const float theirs = other.versus_average_zone_stability_progress;
    const float fill = StabilityFill(own, theirs);
    if (eng::Image* image = localStabilityFillImage.Get()) image->fillAmount = fill;
    // The opponent's fill is the remainder and grows from the other end, so the two colours meet
    // at one point with no gap or overlap.
    if (eng::Image* image = opponentStabilityFillImage.Get()) image->fillAmount = 1.0f - fill;
    // The comparison is exact on purpose: the same inputs give the same fill, and then the
    // splitter keeps its place and direction.
    if (eng::Transform* marker = splitter.Get(); marker != nullptr && fill != previousStabilityFill) {
        // Nothing in this class hides it again once the bar has moved.
        marker->GetEntity().SetActive(true);
        // It points the way the bar moved.
        marker->SetLocalScale({ fill < previousStabilityFill ? 1.0f : -1.0f, 1.0f, 1.0f });
        const eng::UiRect* parent
            = marker->Parent() != nullptr ? marker->Parent()->GetEntity().Get<eng::UiRect>() : nullptr;
        // The splitter is anchored at the middle of its parent, so its offset is measured from
        // there: a fill of 0.75 on a bar 200 wide puts it 50 to the right. Without a parent
        // rectangle the width is 0 and it stays in the middle.
        const float width = parent != nullptr ? parent->Size().x : 0.0f;
        if (eng::UiRect* place = marker->GetEntity().Get<eng::UiRect>())
            place->SetAnchoredPosition({ (fill - 0.5f) * width, place->AnchoredPosition().y });
    }
    // Stored after the comparison above; any earlier and the bar would never seem to have moved.
    previousStabilityFill = fill;
    // The texts give each side's raw progress, not its share of the bar, so they need not add up
    // to 100.
    ShowText(localStabilityText, Locale::Percent(own, 0, false));
    ShowText(opponentStabilityText, Locale::Percent(theirs, 0, false));
}

void MultiplayerTopPanelVersus::UpdateLocalValues(
    const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other)
{
    MultiplayerTopPanel::UpdateLocalValues(world, other);
    // The rival's value comes first and the bar's own second; UpdateOpponentValues passes the same
    // two the other way round.
    SetAuthorityBarHeight(localReputationFillImages, other.coopOpponentReputation, world.simulation->authority());
}

void MultiplayerTopPanelVersus::UpdateOpponentValues(
    const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other)
{
    MultiplayerTopPanel::UpdateOpponentValues(world, other);
    SetAuthorityBarHeight(opponentReputationFillImages, world.simulation->authority(), other.coopOpponentReputation);
    // Both values are rounded before subtracting, so the loss agrees with the whole numbers on the
    // label: 50.4 to 49.6 is 50 both times and shows nothing, while 50.4 to 49.4 shows -1.
    const float lost = std::nearbyint(other.coopOpponentReputation) - std::nearbyint(previousOpponentReputation);
    if (lost < 0.0f)
        if (FlyingText* text = opponentRepLossText.Get()) text->SetValue(text->ChangeText(lost));
    // Stored after a gain as well, so the next loss is measured from the latest value and not from
    // the last fall.
    previousOpponentReputation = other.coopOpponentReputation;
}

void MultiplayerTopPanelVersus::SetAuthorityBarHeight(
    const std::vector<eng::Handle<eng::Image>>& fillImages, float otherAuthority, float currentAuthority)
{
    const float fill = AuthorityFill(otherAuthority, currentAuthority);
    for (const eng::Handle<eng::Image>& handle : fillImages)
        if (eng::Image* image = handle.Get()) image->fillAmount = fill;
}

MultiplayerTopPanelVersus& MultiplayerTopPanelVersus::Build(eng::UiRect& frame)
{
    eng::Transform& root = frame.GetTransform();
    eng::Image& back = AddMinimapRect(root, "Back", { 0.0f, 0.0f }, { 1.0f, 1.0f }).GetEntity().Add<eng::Image>();
    back.color = { 0.08f, 0.09f, 0.12f, 0.88f };
    back.raycastTarget = false;
    // The parts come first: the panel hides its splitter when it is created.
    eng::UiRect& bar = AddMinimapRect(root, "StabilityBar", { 0.41f, 0.25f }, { 0.59f, 0.75f });
    // Held here because the panel whose handles will take them does not exist yet.
    eng::Image* fills[2] {};
    for (size_t i = 0; i < 2; ++i) {
        eng::Image& fill = AddMinimapRect(bar.GetTransform(), i == kLocal ? "Own" : "Other", { 0, 0 }, { 1, 1 })
                               .GetEntity()
                               .Add<eng::Image>();
        fill.type = eng::ImageType::Filled;
        fill.fillMethod = eng::FillMethod::Horizontal;
        // Opposite origins make the fills grow towards each other: the local one from the left,
        // the opponent's from the right. Both start at one half, an even contest.
        fill.fillOrigin = i == kLocal ? 0 : 1;
        fill.fillAmount = 0.5f;
        fill.raycastTarget = false;
        fill.color = i == kLocal ? eng::Color { 0.27f, 0.62f, 0.86f, 1.0f } : eng::Color { 0.78f, 0.22f, 0.18f, 1.0f };
        fills[i] = &fill;
    }
    // Both horizontal anchors are 0.5, which is why UpdateStability subtracts 0.5 from the fill;
    // the vertical ones let the splitter stick out above and below the bar.
    eng::UiRect& marker = AddMinimapRect(bar.GetTransform(), "Splitter", { 0.5f, -0.2f }, { 0.5f, 1.2f }, { 4, 0 });
    eng::Image& markerImage = marker.GetEntity().Add<eng::Image>();
    markerImage.color = { 0.95f, 0.92f, 0.8f, 1.0f };
    markerImage.raycastTarget = false;
    eng::Entity& text = AddMinimapRect(root, "RepLoss", { 0.62f, -0.6f }, { 0.87f, 0.0f }).GetEntity();
    AddUplinkText(text.GetTransform(), "Text", { 0, 0 }, { 1, 1 }, 12, eng::TextAlignment::MiddleRight, 1.0f,
        { 0.9f, 0.3f, 0.25f, 1.0f });
    // The script sits on the root and not on the text's own entity, which is switched off just
    // below until there is a loss to show.
    FlyingText& flying = root.GetEntity().Add<FlyingText>();
    flying.container = text;
    text.SetActive(false);

    MultiplayerTopPanelVersus& panel = frame.GetEntity().Add<MultiplayerTopPanelVersus>();
    panel.localStabilityFillImage = *fills[kLocal];
    panel.opponentStabilityFillImage = *fills[kOther];
    panel.splitter = marker.GetTransform();
    panel.opponentRepLossText = flying;
    // Hidden here too, since the panel received its splitter handle only after being added; this
    // way the start does not depend on when OnCreated runs.
    marker.GetEntity().SetActive(false);
    // The local player on the left, the other on the right, the tug-of-war between them.
    panel.BuildPlayers(root,
        { PlayerPlace { { eng::Vector2 { 0.01f, 0.1f }, eng::Vector2 { 0.06f, 0.9f } },
              { eng::Vector2 { 0.07f, 0.5f }, eng::Vector2 { 0.3f, 1.0f } },
              { eng::Vector2 { 0.07f, 0.0f }, eng::Vector2 { 0.3f, 0.5f } }, eng::TextAlignment::MiddleLeft },
            PlayerPlace { { eng::Vector2 { 0.94f, 0.1f }, eng::Vector2 { 0.99f, 0.9f } },
                { eng::Vector2 { 0.7f, 0.5f }, eng::Vector2 { 0.93f, 1.0f } },
                { eng::Vector2 { 0.7f, 0.0f }, eng::Vector2 { 0.93f, 0.5f } }, eng::TextAlignment::MiddleRight } });
    for (size_t i = 0; i < 2; ++i) {
        const bool local = i == kLocal;
        // Both names lean towards the bar between them, which spans 0.41 to 0.59: the local one
        // ends at 0.4 aligned right, the opponent's starts at 0.6 aligned left.
        eng::Label& name = AddUplinkText(root, "Operation", { local ? 0.32f : 0.6f, 0.0f },
            { local ? 0.4f : 0.68f, 1.0f }, 9, local ? eng::TextAlignment::MiddleRight : eng::TextAlignment::MiddleLeft,
            1.0f, { 0.86f, 0.63f, 0.24f, 1.0f });
        (local ? panel.localOperationName : panel.opponentOperationName) = name;
        (local ? panel.localStabilityText : panel.opponentStabilityText) = AddUplinkText(bar.GetTransform(), "Progress",
            { local ? 0.02f : 0.5f, 0.0f }, { local ? 0.5f : 0.98f, 1.0f }, 10,
            local ? eng::TextAlignment::MiddleLeft : eng::TextAlignment::MiddleRight, 1.0f);
        // The two bars mirror each other about the middle of the panel: 0.305 to 0.315 on the
        // left, 0.685 to 0.695 on the right.
        eng::Image& reputation = AddMinimapRect(
            root, "ReputationBar", { local ? 0.305f : 0.685f, 0.1f }, { local ? 0.315f : 0.695f, 0.9f })
                                     .GetEntity()
                                     .Add<eng::Image>();
        reputation.type = eng::ImageType::Filled;
        reputation.fillMethod = eng::FillMethod::Vertical;
        // Empty until the first value update sets its height through the image lists, which may
        // hold several images per player.
        reputation.fillAmount = 0.0f;
        reputation.raycastTarget = false;
        reputation.color = { 0.86f, 0.63f, 0.24f, 1.0f };
        (local ? panel.localReputationFillImages : panel.opponentReputationFillImages).emplace_back(reputation);
    }
    // As with the co-operative panel, nothing moves until Follow binds a match.
    return panel;
}

} // namespace korvun::ui
