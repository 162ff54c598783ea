#pragma once

namespace korvun::engine {

/// The player's audio choices: the switches, then the volumes from 0 to 1. A new record has everything on
/// and at full volume.
struct AudioSettings {
    bool MasterVol = true;
    bool SFXVol = true;
    bool MusicVol = true;
    bool UIVol = true;
    float MasterVolume = 1.0f;
    float SFXVolume = 1.0f;
    float MusicVolume = 1.0f;
};

} // namespace korvun::engine
