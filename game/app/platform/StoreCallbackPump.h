#pragma once

#include "eng/core/Script.h"

namespace korvun::game {

/// Delivers the desktop store's answers once a frame, on the main thread where the game's store callbacks
/// expect them. One lives for the whole run, across scene loads.
class StoreCallbackPump : public eng::Script {
public:
    /// Makes the pump unless one runs; nothing without a running engine.
    static void EnsureRunning();

protected:
    void OnFrame() override;
};

} // namespace korvun::game
