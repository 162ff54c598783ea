#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string>
#include <vector>

namespace eng {
class Label;
class UiRect;
} // namespace eng

namespace korvun::game {

/// The zones' names written over the map, each kept under its zone's point as the map camera moves: an interface
/// canvas of their own below the game screen, which never takes the pointer.
class ZoneNames : public eng::Script {
    ENG_SCRIPT(ZoneNames, 10)

public:
    struct Name {
        eng::Handle<eng::UiRect> rect;
        eng::Handle<eng::Label> label;
        eng::Vector3 anchor; ///< The map point the name stands under.
    };

    /// One name for each point, in the order given; the names' canvas draws at `sortOrder`.
    void Show(
        const std::vector<std::pair<std::string, eng::Vector3>>& names, eng::Color colour, int fontSize, int sortOrder);

    const std::vector<Name>& Names() const { return m_names; }

    /// Screen pixels between a zone's point and the middle of its name.
    static constexpr float kBelowPoint = 20.0f;

protected:
    void OnLateFrame() override;

private:
    std::vector<Name> m_names;
};

} // namespace korvun::game
