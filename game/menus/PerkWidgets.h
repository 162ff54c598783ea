#pragma once

#include "game/view/PerkIconProcessor.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/RecyclingScrollList.h"

#include <string>
#include <vector>

namespace eng {
class Animator;
class Transform;
class Entity;
class Image;
class Label;
class Toggle;
class UiRect;
} // namespace eng

namespace korvun::game {

class Perk;
class PerkIcon;

/// One perk's panel of a fixed group: its icon, and its overlay and corner when the perk has them.
class ChallengeModePerkInfoPanel : public eng::Script {
    ENG_SCRIPT(ChallengeModePerkInfoPanel, 0)

public:
    virtual void Configure(const Perk& perk, PerkIconProcessor& iconProcessor);
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Image> overlay;
    eng::Handle<eng::Image> corner;
};

/// The phone's panel, as its base.
class ChallengePerkIcon2D final : public ChallengeModePerkInfoPanel {
    ENG_SCRIPT(ChallengePerkIcon2D, 0)
};

/// The desktop's card of one challenge perk: the panel's pictures with the perk's title and description.
class ChallengePerkIcon3D final : public ChallengeModePerkInfoPanel {
    ENG_SCRIPT(ChallengePerkIcon3D, 0)

public:
    void Configure(const Perk& perk, PerkIconProcessor& iconProcessor) override;
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
};

/// A fixed group of perk panels: panel k shows perk k; the empty-state object stands in for an empty list.
class ChallengeModePerkPanelParent final : public eng::Script {
    ENG_SCRIPT(ChallengeModePerkPanelParent, 0)

public:
    void Configure(const std::vector<const Perk*>& perks, PerkIconProcessor& iconProcessor);
    void Reflect(eng::Fields& fields) override;

    std::vector<eng::Handle<ChallengeModePerkInfoPanel>> panels;
    eng::Handle<eng::Entity> noContentObject;
};

/// A row of a scrolling perk list: the perk's icon, its title and description, alternate shading and the mark
/// of a new ("mega") perk.
class ListPerkItem final : public eng::CellView {
    ENG_SCRIPT(ListPerkItem, 0)

public:
    void InitWith(PerkIconProcessor& icon, const Perk& perk, bool mega, bool on);
    /// As above; a mega perk shown with the alternative mark when both marks exist.
    void InitWith(PerkIconProcessor& icon, const Perk& perk, bool mega, bool on, bool altMega);
    void Reflect(eng::Fields& fields) override;

    eng::Handle<PerkIcon> perkIcon;
    eng::Handle<eng::UiRect> rectArea;
    eng::Handle<eng::Label> ident;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::Image> megaIcon;
    eng::Handle<eng::Image> altMegaIcon;
    eng::Color onColor = eng::Color::White();
    eng::Color offColor = eng::Color::White();
    bool concatTitleAndDescription = false;
};

/// A row of a campaign's list of tactics: the tactic's name in bold over what it does, alternate shading, and the
/// mark of a major ("mega") tactic.
class ListSummaryPerkItem final : public eng::CellView {
    ENG_SCRIPT(ListSummaryPerkItem, 0)

public:
    static constexpr float kRowHeight = 54;

    void InitWith(const std::string& identText, const std::string& descriptionText, bool mega, bool on);
    void Reflect(eng::Fields& fields) override;

    /// The row hidden under the list's content, as wide as the list.
    static ListSummaryPerkItem& Build(eng::Transform& parent);

    eng::Handle<eng::UiRect> rectTransform;
    eng::Handle<eng::Label> ident;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::Image> megaIcon;
    eng::Color onColor { 0.23f, 0.27f, 0.35f, 1 };
    eng::Color offColor { 0.17f, 0.2f, 0.27f, 1 };
};

/// The toggle button of a campaign perk screen: the perk's texts, and the animator's "Toggled" flag.
class MenuPerkButton : public eng::Script {
    ENG_SCRIPT(MenuPerkButton, 0)

public:
    /// The icons come from the renderer given (the campaign's renderer on its screens).
    virtual void InitWith(const Perk& perk, PerkIconProcessor* iconProcessor);
    virtual void Toggle(bool active);
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Toggle> toggle;
    eng::Handle<eng::Animator> animator;
};

/// The phone's perk button: the perk's icon and its stars as well.
class MenuPerkButton2d final : public MenuPerkButton {
    ENG_SCRIPT(MenuPerkButton2d, 0)

public:
    void InitWith(const Perk& perk, PerkIconProcessor* iconProcessor) override;
    void Reflect(eng::Fields& fields) override;

    eng::Handle<PerkIcon> perkIcon;
    std::vector<eng::Handle<eng::Entity>> stars;
};

/// The static perk card of the campaign's end and insurgent-perk screens.
class PerkInfoStatic final : public eng::Script {
    ENG_SCRIPT(PerkInfoStatic, 0)

public:
    void Init(const Perk& perk, PerkIconProcessor& iconProcessor);
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<PerkIcon> icon;
};

} // namespace korvun::game
