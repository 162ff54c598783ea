/*
 * Shows one gameplay tip at a time and lets the player step back and forth through a fixed list.
 * The position is kept in the game settings reached through DoRUV, not in the box, so a step reads
 * it from there, wraps it, saves it if it changed and rewrites the label. Building, the first
 * frame, the two buttons and the automatic advance all go through Cycle; the buttons add a sound
 * and an analytics event around it.
 */
#include "game/menus/TipBox.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"

#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

// The array is built on the first call and reused afterwards, so Locale::Tip runs once per string.
// The settings store a position in this list, so reordering it changes which tip a saved index
// shows.
const std::array<std::string, TipBox::kTipCount>& TipBox::Tips()
{
    static const std::array<std::string, kTipCount> tips { Locale::Tip("Signing any peace deal wins you the game"),
        Locale::Tip("PR & Media teams multiply your Support Level"),
        Locale::Tip("Fund as many Civilian initiatives as you can (variety is good)"),
        Locale::Tip("Stabilising a zone significantly boosts Support Level in all neighbouring zones"),
        Locale::Tip("Save $$$ by waiting for Inflation to fall"),
        Locale::Tip("Fund Anti-Corruption initiatives early on"),
        Locale::Tip("Outreach Initiatives let you build more things at once"),
        Locale::Tip("The Region button shows local concerns. Fund these initiatives quickly"),
        Locale::Tip("Build roads to make everything else easier"),
        Locale::Tip("Don't send Soldiers to fight on their own"),
        Locale::Tip("Soldiers are significantly stronger if they have other Soldiers/Garrisons next to them"),
        Locale::Tip("Insurgents will try to escape when losing. If they can't, they are destroyed (for a time)"),
        Locale::Tip("Soldiers, Garrisons and Rivers block Insurgent escape routes"),
        Locale::Tip("Control Insurgent escape routes to force them away from high-priority zones"),
        Locale::Tip("Controlling where Insurgents are is more important than destroying them"),
        Locale::Tip("Trapping Insurgents in the mountains is a good tactic"),
        Locale::Tip("A large connected Insurgent area is more dangerous than two small Insurgent areas"),
        Locale::Tip("Keep Insurgents away from cities"),
        Locale::Tip("Keeping Insurgents controlled gives your Civilian initiatives more time to work"),
        Locale::Tip("Fighting the Insurgency gets easier as you stabilise more zones"),
        Locale::Tip("Insurgents are harder to fight in Remote areas like mountains"),
        Locale::Tip("Police/Militia initiatives kill some attacking Insurgents automatically") };
    return tips;
}

TipBox& TipBox::Build(eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::UiRect& rect = AddRect(parent, "Tip Box", anchorMin, anchorMax);
    eng::Transform& face = rect.GetTransform();
    AddPanel(face, "Backdrop", { 0, 0 }, { 1, 1 }, { 0, 0, 0, 0.35f }).raycastTarget = false;
    // The handlers below hold a plain reference to this box, and the box keeps their connections
    // in m_buttons.
    TipBox& box = rect.GetEntity().Add<TipBox>();
    box.text = &AddLabel(face, "Text", "", 20, { 0.1f, 0.05f }, { 0.9f, 0.95f });
    eng::Button& previous = AddButton(face, "Previous", "<", { 0.05f, 0.5f }, { 44, 44 });
    eng::Button& next = AddButton(face, "Next", ">", { 0.95f, 0.5f }, { 44, 44 });
    box.m_buttons.push_back(previous.onClick.Connect([&box] { box.GoPrevious(); }));
    box.m_buttons.push_back(next.onClick.Connect([&box] { box.GoNext(); }));
    // Comes after the label is stored in the box, because Cycle leaves out the text when there is
    // no label yet.
    box.RefreshUi();
    return box;
}

void TipBox::OnFirstFrame()
{
    // A step of zero moves nothing but reads the settings again, so the label catches up with a
    // tip chosen elsewhere since the box was built.
    Cycle(0);
}

void TipBox::RefreshUi()
{
    Cycle(0);
}

void TipBox::Cycle(int32_t dir)
{
    GameSettings& settings = DoRUV::Above(*this).settings();
    // Wrapping joins the two ends of the list: from index 21 a step of +1 gives 0, and from 0 a
    // step of -1 gives 21.
    const int32_t index = korvun::Utils::Wrap(settings.tipIndex + dir, static_cast<int32_t>(kTipCount));
    // The comparison uses the wrapped index, so a stored value outside the list is also corrected
    // and saved, even on a step of zero.
    if (index != settings.tipIndex) {
        settings.tipIndex = index;
        DoRUV::Above(*this).SaveSettings();
    }
    // The player sees numbers from one, so index 0 reads "Tip #1".
    if (text)
        text->SetText(
            Locale::Text("<b>Tip #{0}:</b> {1}", index + 1, Locale::Text(Tips()[static_cast<size_t>(index)])));
}

void TipBox::GoNext()
{
    SoundController::Click();
    Cycle(1);
    // Read after Cycle, so the event carries the index of the tip now on show, not the one just
    // left.
    Analytics::Kibana("tip", std::array<std::string, 1> { "next" },
        std::array<int32_t, 1> { DoRUV::Above(*this).settings().tipIndex });
}

void TipBox::GoPrevious()
{
    SoundController::Clack();
    Cycle(-1);
    Analytics::Kibana("tip", std::array<std::string, 1> { "previous" },
        std::array<int32_t, 1> { DoRUV::Above(*this).settings().tipIndex });
}

void TipBox::GoNextAutomatically()
{
    // No sound and no analytics event here, since the player pressed nothing.
    Cycle(1);
}

} // namespace korvun::game
