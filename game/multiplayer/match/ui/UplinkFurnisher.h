#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class Scenes;
}

namespace korvun::game {
class MultiplayerMatchDriver;
}

namespace korvun::ui {

/// Kept across the loads of a window game, it gives every match that starts its screens: once a match driver
/// stands on a world and that world's game screen holds the uplink window, the window is furnished with the
/// match's minimap, bars, report and connection window, and the game screen with the panel comparing both
/// players. The programs that show a window keep one; the match itself never reaches its screens.
class UplinkFurnisher final : public eng::Script {
    ENG_SCRIPT(UplinkFurnisher, 0)

public:
    /// The one furnisher of these scenes, made when there is none.
    static UplinkFurnisher& Keep(eng::Scenes& scenes);

    /// The match whose window was last furnished; none before the first.
    korvun::game::MultiplayerMatchDriver* furnished() const;

protected:
    void OnFrame() override;

private:
    eng::Handle<korvun::game::MultiplayerMatchDriver> m_furnished;
};

} // namespace korvun::ui
