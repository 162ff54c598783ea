#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Script.h"

#include <cstdint>

namespace korvun::game {

/// Which desktop interface root a scaler belongs to: the menus' root or the in-game view's.
enum class InterfaceRoot : int32_t { Menus, GameView };
ENG_ENUM(InterfaceRoot, "InterfaceRoot", { "Menus", 0 }, { "GameView", 1 })

/// The canvas of a desktop interface root, whose width-or-height match follows the interface scaling of the
/// chosen screen resolution: taken when the root is made, and again after the settings change the resolution.
class InterfaceScaler : public eng::Script {
    ENG_SCRIPT(InterfaceScaler, 0)

public:
    InterfaceRoot root = InterfaceRoot::Menus;

    /// Sets the scaling of the root that should follow a new resolution: the menus' root when one runs, else
    /// the in-game view's; false when neither runs.
    static bool FollowResolution();
    /// Takes the chosen resolution's interface scaling on this root's canvas.
    void Apply();

    void Reflect(eng::Fields& f) override;

protected:
    void OnEnabled() override;
};

} // namespace korvun::game
