#pragma once

#include "foundation/data/Serializable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <vector>

namespace korvun::engine {
class MiniCamera;
} // namespace korvun::engine

namespace korvun::game {

class CommandTier;
class WorldController;

/// The command centre's small scene, which grows with the game: every initiative the player applies raises one
/// of its building groups by one level, in turn by their precedence, skipping the full ones; after two full
/// passes only the groups of the highest level go on. The floor fades in once a quarter of the improvements are
/// done. The count of improvements is saved with the game and replayed when it is loaded.
class CommandWorld : public eng::Script, public korvun::engine::Serializable {
public:
    /// The tie order of groups of equal precedence comes from this seed, so it is the same for a scene.
    static constexpr int32_t kTieSeed = 582;

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// Orders the groups and replays `initProgress` improvements.
    void Initialise(int32_t initProgress);
    /// One improvement; nothing once every group is full.
    virtual void Improve();
    /// Moves the cursor to the next group, noting each wrap.
    void Increment();
    /// Back to a new game's scene: every group on its first level, no improvement made, the floor bare.
    void Restart();
    /// The floor's fade from 0 to 1.
    virtual void FadeFloor(float percent) = 0;
    float NormalisedProgress() const;

    void Reflect(eng::Fields& f) override;

    std::vector<eng::Handle<CommandTier>> tiers;
    eng::Handle<korvun::engine::MiniCamera> camera; ///< The camera that films the scene for its window.
    int32_t progress = 0;
    float floorProgress = 0.0f;
    int32_t maxUpgrades = -1;
    int32_t tier = 0;
    int32_t ultimateTier = 0;
    int32_t ultimateTiers = 0;
    bool loopedOnce = false;
    bool loopedTwice = false;

protected:
    void OnCreated() override;

private:
    /// One step of an improvement: true when it moved on to the next group without improving.
    bool TryImprove();
};

/// The command centre's part of the saved game: the scene's count when the scene is there, else the count the
/// world keeps (a game without the scene). Loading gives the count read to both, the scene replaying it from a new
/// game's scene (a game loaded over one that has grown shows the saved levels, not both counts); a game saved
/// before the count was kept leaves both as they stand.
void SerializeCommandCentre(
    korvun::engine::Context& context, korvun::engine::Phase phase, CommandWorld* scene, WorldController* world);

} // namespace korvun::game
