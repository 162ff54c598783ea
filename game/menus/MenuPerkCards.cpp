/*
 * Builds a perk screen's tactic cards in one pass and hands back handles to their toggle group and
 * buttons, in card order. The loop gives a card its face, chosen mark and toggle the same way for
 * both layouts, then fills it with desktop or phone contents. The labels start out empty; the
 * screen that takes the handles fills them later through InitWith.
 */
#include "game/menus/MenuPerkCards.h"

#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkRows.h"
#include "game/menus/PerkWidgets.h"

#include "game/view/PerkIcon.h"

#include "eng/core/Entity.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

#include <string>

namespace korvun::game {

MenuPerkCards MenuPerkCards::Add(eng::Transform& parent, bool desktop)
{
    MenuPerkCards cards;
    eng::UiRect& area = desktop ? AddRect(parent, "Tactics", { 0.04f, 0.2f }, { 0.96f, 0.8f })
                                : AddRect(parent, "Tactics", { 0.05f, 0.2f }, { 0.95f, 0.82f });
    eng::ToggleGroup& group = area.GetEntity().Add<eng::ToggleGroup>();
    // Lets the group stand with no card chosen, which the perk screen relies on when it switches
    // all toggles off between a minor and a major pick.
    group.allowSwitchOff = true;
    cards.group = &group;
    for (size_t i = 0; i < kCards; ++i) {
        // With three cards, card 0 spans 0 to 1/3 of the area and card 2 spans 2/3 to 1. Heights
        // count from the bottom, so the phone flips the span: card 0 gets 2/3 to 1 and stands on
        // top.
        const float from = static_cast<float>(i) / kCards;
        const float to = static_cast<float>(i + 1) / kCards;
        const std::string name = "Tactic " + std::to_string(i + 1);
        // The desktop reads left to right, the phone top to bottom.
        eng::UiRect& card = desktop ? AddRect(area.GetTransform(), name, { from, 0 }, { to, 1 }, { -24, 0 })
                                    : AddRect(area.GetTransform(), name, { 0, 1 - to }, { 1, 1 - from }, { 0, -16 });
        eng::Image& face = card.GetEntity().Add<eng::Image>();
        face.color = MenuLook::kButton;
        eng::Image& chosen = AddPanel(card.GetTransform(), "Chosen", { 0, 0 }, { 1, 1 }, MenuLook::kToggled);
        eng::Toggle& toggle = card.GetEntity().Add<eng::Toggle>();
        toggle.targetGraphic = &face;
        toggle.graphic = &chosen;
        toggle.SetGroup(&group);
        eng::Transform& inside = card.GetTransform();
        if (desktop) {
            // The perk's picture and stars are on its 3D tile, which the screen stands over the card's top half.
            auto& button = card.GetEntity().Add<MenuPerkButton>();
            button.toggle = &toggle;
            button.title = &AddLabel(inside, "Title", "", 26, { 0.05f, 0.37f }, { 0.95f, 0.49f }, MenuLook::kTitle);
            button.description = &AddLabel(inside, "Description", "", 18, { 0.06f, 0.04f }, { 0.94f, 0.36f });
            cards.buttons.push_back(&button);
            continue;
        }
        auto& button = card.GetEntity().Add<MenuPerkButton2d>();
        button.toggle = &toggle;
        button.perkIcon = &PerkRows::AddPerkIcon(inside, "Icon", { 0.03f, 0.15f }, { 0.3f, 0.85f });
        button.title = &AddLabel(inside, "Title", "", 26, { 0.33f, 0.62f }, { 0.97f, 0.92f }, MenuLook::kTitle);
        button.description = &AddLabel(inside, "Description", "", 18, { 0.33f, 0.06f }, { 0.97f, 0.6f });
        for (int star = 0; star < 3; ++star) {
            // The stars start at 0.06, 0.13 and 0.20 and are 0.06 wide, which leaves gaps of 0.01.
            // Their top at 0.11 stays below the icon, whose bottom is at 0.15.
            const float x = 0.06f + 0.07f * static_cast<float>(star);
            eng::Image& mark = AddPanel(
                inside, "Star " + std::to_string(star + 1), { x, 0.05f }, { x + 0.06f, 0.11f }, MenuLook::kShieldOn);
            button.stars.push_back(&mark.GetEntity());
        }
        cards.buttons.push_back(&button);
    }
    return cards;
}

} // namespace korvun::game
