#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>

namespace korvun::game {

class Token;
class WorldController;

/// The button that puts a coalition soldier straight into the headquarters' zone, showing how many it may
/// still give; hidden while that count is below one.
class DeployButton : public eng::Script {
    ENG_SCRIPT(DeployButton, 0)

public:
    void SetCount(int32_t count);
    /// The soldier placed, or none without a headquarters (logged).
    Token* OnClick();

    WorldController* world = nullptr;
    std::string label; ///< The count as shown.
    bool shown = false; ///< Faded in.

protected:
    void OnCreated() override;
};

} // namespace korvun::game
