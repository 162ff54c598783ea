#pragma once

#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"

#include <cstdint>
#include <string>

namespace korvun::game {

class AbilitySystem;
struct AbilityButtonSlot;

/// The interface button of one ability slot: a touch on it starts the drag of the ability onto a zone when
/// the ability can be used; it dims while the ability cools down and shows its arrival once.
class AbilityButton : public korvun::engine::EventHandler {
    ENG_SCRIPT(AbilityButton, 30)

public:
    void Reflect(eng::Fields& f) override;

    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome BeginDraggingIdiom(korvun::engine::TouchEvent& touch);
    /// The first time only: plays the arrival and answers true.
    bool PlaySpawnAnimation();
    void VisuallyEnable(bool force);
    void VisuallyDisable();
    void SetChargeCount(int32_t) { }
    /// The system's side of the button's slot; none before the button finds the ability system.
    AbilityButtonSlot* slotState() const;

    int32_t slot = 0; ///< Which of the ability system's slots the button shows.
    AbilitySystem* abilities = nullptr;
    bool isVisuallyEnabled = false;
    bool isSpawned = false;
    float alpha = 0.3f; ///< The fader's target: 1 when enabled, 0.3 when dimmed.
    std::string animation = "AAHidden"; ///< The animation state last played.
    int32_t cooldownEndPlays = 0; ///< Times "AACooldownEnd" was played.

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void Bind();
    void Play(const char* state);
    int32_t m_boundSlot = -1;
    eng::Connection m_enabled;
    eng::Connection m_disabled;
};

} // namespace korvun::game
