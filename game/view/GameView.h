#pragma once

#include "foundation/core/Counter.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class Entity;
}

namespace korvun::game {

class IWindowCamera;
class Tutorial;
class WorldController;

/// The game screen over the map. So far it holds what its windows share: how many are open, how many hide the
/// map's own interface, the tutorial's settings button, the map's drawing root and the map camera.
class GameView final : public eng::Script {
    ENG_SCRIPT(GameView, 0)

public:
    GameView();
    WorldController* world() const;
    Tutorial* tutorial() const;

    void Reflect(eng::Fields& fields) override;

    korvun::engine::Counter openWindows;
    /// Held while a window asks for the map's interface to be transparent.
    korvun::engine::Counter hideUI;
    eng::Handle<WorldController> worldController;
    eng::Handle<Tutorial> tutorialRef;
    eng::Handle<eng::Entity> tutorialSettingsCog;
    /// The object that holds the map's drawing, switched off under open windows on low-end graphics.
    eng::Handle<eng::Entity> worldRoot;
    IWindowCamera* camera = nullptr; ///< Set by the map camera while it lives.
};

} // namespace korvun::game
