#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <array>
#include <cstddef>
#include <string>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::game {

class Campaign;
class Launcher;
class Partner;

/// One governor on the phone's governor screens: portrait, title and description, a padlock while locked, a
/// shield per difficulty won on the chosen map (a pip for a win in arcade play only), the mark of the governor the
/// map needs, and in a campaign up to three exhaustion marks.
class PartnerSelectButton : public eng::Script {
    ENG_SCRIPT(PartnerSelectButton, 0)

public:
    static constexpr size_t kShields = 4; ///< Casual to Mega Brutal.
    static constexpr size_t kExhaustion = 3;
    static constexpr eng::Vector2 kSize { 160, 250 };

    eng::Handle<eng::Image> preview; ///< Tinted black and see-through on a placeholder.
    eng::Handle<eng::Image> portrait; ///< The governor's picture, where the game has one.
    std::string previewState; ///< The portrait's state: the governor's ident in lower case, or "none".
    eng::Handle<eng::Image> notificationIcon;
    eng::Handle<eng::Image> padlock;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Button> button;
    eng::Handle<eng::PanelGroup> canvasGroup;
    eng::Handle<eng::Transform> difficultyParent;
    std::array<eng::Handle<eng::Image>, kShields> difficulies {};
    std::array<eng::Handle<eng::Image>, kShields> pipDifficulies {};
    eng::Handle<eng::Transform> exhaustionParent;
    std::array<eng::Handle<eng::Image>, kExhaustion> exhaustion {};
    const Partner* partner = nullptr;
    bool comingSoon = false; ///< A placeholder: its tap tells the governor comes later.

    /// A button filling the rectangle's parent slot.
    static PartnerSelectButton& Build(eng::Transform& slot);

    void InitWithPartner(
        const Partner& governor, const Launcher& map, bool isAvailable, bool showNotification, bool showDifficulties);
    void InitWithPartnerCampaign(const Partner& governor, const Launcher& map, bool isAvailable, bool showNotification,
        const Campaign& campaign);
    /// A placeholder for a governor still to come: no portrait, no shields.
    void ShowAsComingSoon();
    std::string ShieldState(size_t d) const;
    std::string PipState(size_t d) const;
    /// "on", "off" or "none" (hidden) for exhaustion mark i.
    std::string ExhaustionState(size_t i) const;
    bool IsLocked() const;

private:
    void ShowTexts(const Partner& governor, bool showNotification);
};

} // namespace korvun::game
