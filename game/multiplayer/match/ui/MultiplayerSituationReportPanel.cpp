/*
 * Shows the other player's world info as text, formatted anew on each late frame. FiguresOf turns
 * one report into strings without touching the panel, and Refresh writes them to the labels; only
 * the reputation arrow is tracked between calls, in m_arrowShown. Build creates the widgets and
 * stores the record and the mode, so SetInitialValues, which depends on both widgets and mode,
 * belongs after it. The record is held as a plain pointer and must outlive the panel.
 */
#include "game/multiplayer/match/ui/MultiplayerSituationReportPanel.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/multiplayer/match/ui/UplinkWidgets.h"
#include "game/world/OpponentWorldInfo.h"

#include "foundation/core/Difficulty.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvun::ui {

namespace {

using korvun::engine::Locale;

/// Whole numbers with halves to the even neighbour.
float RoundHalfEven(float value)
{
    // This relies on the default floating-point rounding mode, which nearbyint follows: 2.5 gives
    // 2 and 3.5 gives 4, whereas std::round would turn 2.5 into 3.
    return std::nearbyint(value);
}

} // namespace

MultiplayerSituationReportPanel::Figures MultiplayerSituationReportPanel::FiguresOf(
    const korvun::game::OpponentWorldInfo& other, bool coop)
{
    Figures shown;
    shown.corruption = Locale::Percent(other.coopOpponentCorruption, 0, false);
    // Inflation is rescaled from the range 0 to 16 onto 0 to 1 before formatting, so 4 becomes
    // 0.25 and reads as 25 percent.
    shown.inflation
        = Locale::Percent(korvun::Utils::Remap(0.0f, 16.0f, 0.0f, 1.0f, other.coopOpponentInflation), 0, false);
    shown.dollars = Locale::Number(other.coopOpponentMoney, 0, false);
    // Stability arrives on a scale of 100, unlike corruption, which is passed on as it comes; 65
    // becomes 0.65 here.
    shown.stability = Locale::Percent(other.onlineCoopOpponentStability / 100.0f, 0, false);
    shown.rebelCount = Locale::Number(other.coopOpponentRebelCount, false);
    float reputation = 0.0f;
    if (coop) {
        // In co-op the figure is the net change, gain plus loss. It is rounded before the sign is
        // tested so that arrow and number agree: a gain of 3 and a loss of -2.6 net 0.4, which
        // shows as 0 with no arrow.
        reputation = RoundHalfEven(other.coop_auth_gain_recieve + other.coop_auth_loss_recieve);
        shown.arrow = reputation > 0.0f ? 1 : reputation < 0.0f ? -1 : 0;
    } else {
        // Versus shows the reputation itself, not its change, so the arrow keeps its default of 0
        // and stays hidden.
        reputation = RoundHalfEven(other.coopOpponentReputation);
    }
    shown.authority = Locale::Number(reputation, 0, false);
    return shown;
}

void MultiplayerSituationReportPanel::SetInitialValues(std::shared_ptr<eng::Sprite> avatarSprite, int32_t difficulty,
    const std::string& tierName, const std::string& governorTitle)
{
    if (eng::Image* picture = avatar.Get()) {
        // The null test has to come before the move on the next statement, which leaves
        // avatarSprite empty. Without a sprite the picture is hidden.
        picture->GetEntity().SetActive(avatarSprite != nullptr);
        picture->sprite = std::move(avatarSprite);
    }
    ShowText(governorName, governorTitle);
    ShowText(authorityTooltip, m_coop ? Locale::Text("Reputation Change") : Locale::Text("Reputation"));
    // Each mode uses only one of the two arguments: co-op looks up the difficulty's name, versus
    // shows the tier name as given.
    ShowText(difficultyText, m_coop ? Locale::Text(korvun::engine::Difficulty::ByName(difficulty)) : tierName);
}

void MultiplayerSituationReportPanel::Refresh()
{
    // With no record the call ends here, and labels and arrow keep what they last showed.
    if (m_other == nullptr) {
        korvun::engine::Log::Error("Opponent world not setup but multiplayer situation report panel is visible");
        return;
    }
    const Figures shown = FiguresOf(*m_other, m_coop);
    ShowText(corruptionText, shown.corruption);
    ShowText(inflationText, shown.inflation);
    ShowText(dollarsText, shown.dollars);
    ShowText(stabilityText, shown.stability);
    ShowText(rebelCountText, shown.rebelCount);
    ShowText(authorityText, shown.authority);
    // The arrow's visibility is switched only when it changes.
    if (shown.arrow != m_arrowShown)
        if (eng::Image* arrow = changeArrowImage.Get()) {
            // The arrow is flipped by a vertical scale of 1 or -1. Going from 1 to -1 keeps it
            // active and only turns it over; at 0 it is hidden and the scale is left alone, as a
            // zero scale would be meaningless.
            arrow->GetEntity().SetActive(shown.arrow != 0);
            if (shown.arrow != 0)
                arrow->GetEntity().GetTransform().SetLocalScale({ 1.0f, static_cast<float>(shown.arrow), 1.0f });
        }
    m_arrowShown = shown.arrow;
}

void MultiplayerSituationReportPanel::OnLateFrame()
{
    Refresh();
}

MultiplayerSituationReportPanel& MultiplayerSituationReportPanel::Build(
    eng::UiRect& frame, const korvun::game::OpponentWorldInfo* other, bool coop)
{
    MultiplayerSituationReportPanel& panel = frame.GetEntity().Add<MultiplayerSituationReportPanel>();
    panel.m_other = other;
    panel.m_coop = coop;
    eng::Transform& root = frame.GetTransform();
    const float textScale = UplinkTextScale(frame);
    const auto label = [&root, textScale](const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax, int size,
                           eng::Color colour, eng::TextAlignment alignment) -> eng::Label& {
        return AddUplinkText(root, name, anchorMin, anchorMax, size, alignment, textScale, colour);
    };
    constexpr eng::Color kCaption { 0.70f, 0.72f, 0.76f, 1.0f };
    constexpr eng::Color kFigure { 0.95f, 0.95f, 0.93f, 1.0f };
    constexpr eng::Color kTitle { 0.85f, 0.62f, 0.22f, 1.0f };
    // Both horizontal anchors are 0, so the picture's width comes from the size delta of 40 and
    // not from the frame. It stays hidden until SetInitialValues brings a sprite.
    eng::Image& face = AddMinimapRect(root, "Avatar", { 0.0f, 0.62f }, { 0.0f, 1.0f }).GetEntity().Add<eng::Image>();
    face.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ 40.0f, 0.0f });
    face.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 20.0f, 0.0f });
    face.preserveAspect = true;
    face.GetEntity().SetActive(false);
    panel.avatar = face;
    panel.governorName = label("Governor", { 0.0f, 0.81f }, { 0.6f, 1.0f }, 16, kTitle, eng::TextAlignment::MiddleLeft);
    // Narrowing by 50 and shifting by 25 clears room on the left for the picture while the right
    // edge stays put; the difficulty line below gets the same treatment.
    panel.governorName->GetEntity().Get<eng::UiRect>()->SetSizeDelta({ -50.0f, 0.0f });
    panel.governorName->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 25.0f, 0.0f });
    panel.difficultyText
        = label("Difficulty", { 0.0f, 0.62f }, { 0.6f, 0.81f }, 13, kCaption, eng::TextAlignment::MiddleLeft);
    panel.difficultyText->GetEntity().Get<eng::UiRect>()->SetSizeDelta({ -50.0f, 0.0f });
    panel.difficultyText->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 25.0f, 0.0f });
    // Two columns of three figures each, caption above figure.
    struct Row {
        // The member pointer lets one loop create every figure and store its handle in the
        // matching field of the panel.
        const char* caption;
        eng::Handle<eng::Label> MultiplayerSituationReportPanel::*field;
    };
    const Row rows[] = {
        { "Stability", &MultiplayerSituationReportPanel::stabilityText },
        { "Insurgents", &MultiplayerSituationReportPanel::rebelCountText },
        { "Corruption", &MultiplayerSituationReportPanel::corruptionText },
        { "Reputation", &MultiplayerSituationReportPanel::authorityText },
        { "Inflation", &MultiplayerSituationReportPanel::inflationText },
        { "Funds", &MultiplayerSituationReportPanel::dollarsText },
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The index alone decides the place: i % 3 gives the column and i < 3 the upper row.
        // Inflation, at index 4, lands at left 1/3 and top 0.3, so reordering the table moves the
        // figures on screen.
        const float left = static_cast<float>(i % 3) / 3.0f;
        const float top = i < 3 ? 0.6f : 0.3f;
        label(
            "Caption", { left, top - 0.14f }, { left + 1.0f / 3.0f, top }, 12, kCaption, eng::TextAlignment::MiddleLeft)
            .SetText(Locale::Text(rows[i].caption));
        panel.*(rows[i].field) = label("Figure", { left, top - 0.3f }, { left + 1.0f / 3.0f, top - 0.14f }, 17, kFigure,
            eng::TextAlignment::MiddleLeft);
    }
    // Both anchors are the same point, so the size comes from the 10 by 14 passed in.
    eng::Image& arrow
        = AddMinimapRect(root, "ChangeArrow", { 1.0f / 3.0f, 0.02f }, { 1.0f / 3.0f, 0.02f }, { 10.0f, 14.0f })
              .GetEntity()
              .Add<eng::Image>();
    arrow.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 100.0f, 14.0f });
    arrow.color = { 0.55f, 0.85f, 0.45f, 1.0f };
    // The hidden start matches the initial m_arrowShown of 0; if the two differed, Refresh would
    // see no change and leave the arrow wrong.
    arrow.GetEntity().SetActive(false);
    panel.changeArrowImage = arrow;
    panel.authorityTooltip
        = label("ReputationTooltip", { 1.0f, 1.0f }, { 1.0f, 1.0f }, 1, kCaption, eng::TextAlignment::MiddleLeft);
    // The label is inactive from the start, yet SetInitialValues still writes the wording for the
    // mode into it.
    panel.authorityTooltip->GetEntity().SetActive(false);
    return panel;
}

} // namespace korvun::ui
