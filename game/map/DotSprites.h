#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <string_view>
#include <unordered_map>

namespace eng {
class Entity;
} // namespace eng

namespace korvun::game {

class Dot;
class WorldController;

/// The population dots on the map: one picture per dot of the world's dot system, copied from the dot
/// template and following the dot's position, size, tint and fade every frame. A dot that is gone takes its
/// picture with it. The insurgents' dots are red diamonds of their own template, which their white tint leaves
/// as drawn; the other populations' are the tinted disc.
class DotSprites : public eng::Script {
    ENG_SCRIPT(DotSprites, 21)

public:
    static constexpr std::string_view kDotTemplate = "prefabs/Dot";
    static constexpr std::string_view kRebelDotTemplate = "prefabs/RebelDot";
    /// How much larger the phone draws the insurgents' diamonds than their picture's own size.
    static constexpr float kPhoneRebelScale = 2.0f;

    void Attach(WorldController& world) { m_world = &world; }
    /// Brings the pictures in line with the dots; run at the end of every frame.
    void Refresh();
    /// The picture of a dot, or none.
    eng::Entity* PictureOf(const Dot& dot) const;
    size_t Pictures() const { return m_pictures.size(); }

protected:
    void OnLateFrame() override { Refresh(); }
    void OnDestroyed() override;

private:
    WorldController* m_world = nullptr;
    std::unordered_map<const Dot*, eng::Handle<eng::Entity>> m_pictures;
};

/// The world's dot pictures, added once.
DotSprites& AddDotSprites(WorldController& world);

} // namespace korvun::game
