#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Entity;
class Label;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {
class MultiplayerController;
class MultiplayerMatchDriver;
class WorldController;
} // namespace korvun::game

namespace korvun::ui {

class ToolTip;

/// The notice under the co-operative top panel of an insurgent assault on the local region or on the partner's:
/// at most one of the two boxes shows, with the assault's months left and a tooltip on what to do.
class ExperiencesContainer final : public eng::Script {
    ENG_SCRIPT(ExperiencesContainer, 0)

public:
    enum class ExperienceType : int32_t { NONE = 0, INSURGENT_SURGE = 1 };
    static constexpr const char* kOwnAssaultSound = "audio/Zone_control_change_insurgents-v8";
    static constexpr float kOwnAssaultVolume = 0.8f;

    /// Both boxes, hidden, under the parent.
    static ExperiencesContainer& Build(eng::Transform& parent);
    /// The name of a type, as its icon's state.
    static const char* TypeName(ExperienceType type);

    void ShowExperience(bool local, ExperienceType type, korvun::game::WorldController& world);
    void HideExperience(bool local);
    void UpdateExperienceText(korvun::game::WorldController& world);
    void UpdateExperienceTooltips(
        korvun::game::MultiplayerController& controller, korvun::game::WorldController& world);
    std::string GetTitleText(korvun::game::WorldController& world, ExperienceType type) const;
    std::string GetTooltipText(korvun::game::MultiplayerController& controller, korvun::game::WorldController& world,
        ExperienceType type) const;

    /// Shows and hides the boxes as the match's assaults start and end, and renews their texts at each of its
    /// quarter updates.
    void Follow(korvun::game::MultiplayerMatchDriver& match);
    bool playerShown() const;
    bool opponentShown() const;

    eng::Handle<eng::Entity> opponentContainer;
    eng::Handle<eng::Entity> playerContainer;
    eng::Handle<eng::Label> opponentText;
    eng::Handle<eng::Label> playerText;
    eng::Handle<korvun::engine::StateSprite> opponentIcon;
    eng::Handle<korvun::engine::StateSprite> playerIcon;
    eng::Handle<ToolTip> opponentTooltip;
    eng::Handle<ToolTip> playerTooltip;
    ExperienceType cachedOpponentType = ExperienceType::NONE;
    ExperienceType cachedPlayerType = ExperienceType::NONE;
    /// Plays a sound by resource path at a volume on the effects channel; the sound controller unless set.
    std::function<void(const std::string&, float)> playSound;

protected:
    void OnFrame() override;

private:
    void ShowBox(bool local, ExperienceType type, korvun::game::WorldController& world);

    eng::Handle<korvun::game::MultiplayerMatchDriver> m_match;
    eng::Connection m_surge;
    int32_t m_quartersShown = -1;
};

} // namespace korvun::ui
