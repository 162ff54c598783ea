#pragma once

namespace eng {
class PostProcessVolume;
}

namespace korvun::game {

class WorldController;

/// The desktop map's ambient occlusion: a post-processing volume under the map's root with the map's own profile
/// (data/postprocessing/levels/<map>.json, authored for its ground and hills), switched by the player's video
/// setting as it is created and whenever the settings change it. Added with the zones' looks; a phone map, and a
/// map with no profile of its own, get none. Answers the volume, made once per map.
eng::PostProcessVolume* AddAmbientOcclusion(WorldController& world);

} // namespace korvun::game
