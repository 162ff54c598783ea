/*
 * Fills the panel for one match from its score card, the win streak and the tier difference. Show
 * switches the entity on and rewrites its texts and arrow, taking the sub-header from SubHeader,
 * which depends on its arguments alone; Hide only switches the entity off.
 */
#include "game/hud/VersusSkillChangePanel.h"

#include "game/campaign/ScoreCard.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

namespace korvun::game {

using korvun::engine::Locale;

std::string VersusSkillChangePanel::SubHeader(bool win, int32_t winStreak, int32_t tierDifference)
{
    if (!win) return Locale::Text("Defeat");
    std::string shown = Locale::Text("Victory");
    // A streak of 3 adds "x3", a streak of 2 has no number and 1 adds nothing. A win with streak 3
    // and tier difference 1 gets both the streak and the true skill reason.
    if (winStreak > 2)
        shown += " " + Locale::Text("• Win Streak x{0}", winStreak);
    else if (winStreak == 2)
        shown += " " + Locale::Text("• Win Streak");
    if (tierDifference <= kTrueSkillTierDifference) shown += " " + Locale::Text("• True Skill");
    return shown;
}

void VersusSkillChangePanel::Show(const ScoreCard& scoreCard, int32_t winStreak, int32_t tierDifference)
{
    GetEntity().SetActive(true);
    if (eng::Label* label = header.Get()) label->SetText(Locale::Text("SKILL"));
    if (eng::Label* label = subHeader.Get()) label->SetText(SubHeader(scoreCard.gameWin, winStreak, tierDifference));
    if (eng::Image* arrow = changeArrow.Get()) {
        eng::Transform& turned = arrow->GetEntity().GetTransform();
        eng::Vector3 scale = turned.LocalScale();
        // The sign is set outright, not flipped, so a second loss in a row still points the arrow
        // down.
        scale.y = scoreCard.gameWin ? 1.0f : -1.0f;
        turned.SetLocalScale(scale);
    }
    if (eng::Label* label = changeText.Get()) label->SetText(Locale::Number(scoreCard.skillChange, true));
}

void VersusSkillChangePanel::Hide()
{
    GetEntity().SetActive(false);
}

void VersusSkillChangePanel::Reflect(eng::Fields& f)
{
    f.Add("header", header);
    f.Add("subHeader", subHeader);
    f.Add("changeArrow", changeArrow);
    f.Add("changeText", changeText);
}

} // namespace korvun::game
