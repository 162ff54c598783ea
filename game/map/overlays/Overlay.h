#pragma once

#include "game/world/AbstractOverlay.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

/// An overlay that shows its level as the sprite state "level_{n}" of its subject, whichever the scene set.
class Overlay : public AbstractOverlay {
    ENG_SCRIPT(Overlay, 0)

public:
    void Reflect(eng::Fields& f) override;
    void ApplyLevel(WorldController* world, ZoneController* zone, Taxonomy subject, float level) override;

    /// "level_{n}" with n the whole part of the level; a sprite without that state keeps the one it shows.
    static void ShowLevelState(korvun::engine::StateSprite* sprite, float level);
    /// Switches to `states[index]`; past the end of the list logs the warning (index and count) instead.
    static void ShowIndexedState(korvun::engine::StateSprite* sprite, const std::vector<std::string>& states,
        int32_t index, std::string_view warning);

    Taxonomy taxonomy = Taxonomy::Unknown;
    eng::Handle<korvun::engine::StateSprite> sprite;

protected:
    void OnCreated() override;
};

/// What the bridges and the phone's large projects share: the level picks a state from a list by its index;
/// an index past the list is warned about and changes nothing.
class StateListOverlay : public AbstractOverlay {
public:
    void Reflect(eng::Fields& f) override;
    void ApplyLevel(WorldController* world, ZoneController* zone, Taxonomy subject, float level) override;
    void SetLevel(int32_t index);

    eng::Handle<korvun::engine::StateSprite> sprite;
    std::vector<std::string> states;

protected:
    StateListOverlay(Taxonomy subject, std::vector<std::string> defaultStates, std::string_view warning);
    void OnCreated() override;

private:
    Taxonomy m_subject;
    std::string_view m_warning;
};

/// A bridge over a river: "basic", "standard" or "advanced" as its zone is secure and supports the government.
class Bridge : public StateListOverlay {
    ENG_SCRIPT(Bridge, 0)

public:
    Bridge();
};

/// The phone map's dam or other large project: its sprite state follows the project's health.
class DamOverlay : public StateListOverlay {
    ENG_SCRIPT(DamOverlay, 0)

public:
    DamOverlay();
};

} // namespace korvun::game
