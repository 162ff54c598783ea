#pragma once

#include "game/view/Window.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/data/Serializable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

namespace eng {
class Entity;
class Image;
} // namespace eng

namespace korvun::ui {
class ProgressIndicator;
} // namespace korvun::ui

namespace korvun::game {

/// The small window over the map that shows how far the peace negotiations with the insurgents have come, with
/// a cross over it once they have walked out. The game screen hands it the region once a turn: it opens while
/// negotiations are under way (some official scenarios have their own rule) and closes otherwise. Its place
/// (its parent object) is shared with the large project's progress bar, which can keep the place shown.
class PeaceBar final : public Window, public ISimulateQ0, public korvun::engine::Serializable {
    ENG_SCRIPT(PeaceBar, 0)

public:
    /// Whether the bar should be open for the region and the game being played.
    static bool ShouldOpen(const WorldSimulation& global, const WorldController& world, bool reputationShown);

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    /// The shared place is shown and stays so; the large project's bar calls this each turn.
    void MakeActive();
    /// Binds the large project that shares the place.
    void InitLIP(eng::Entity& project);
    /// The bar's record: its progress indicator's values.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    void Reflect(eng::Fields& fields) override;
    /// The shared place: the bar's parent object, else the bar itself.
    eng::Entity& Container();

    eng::Handle<korvun::ui::ProgressIndicator> progressIndicator;
    eng::Handle<eng::Image> cross;
    eng::Handle<eng::Entity> lip;
    bool activeOverride = false;

protected:
    void OnCreated() override;
};

} // namespace korvun::game
