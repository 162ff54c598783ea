#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/ui/RecyclingScrollList.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {
class Animator;
class Image;
class Label;
class Material;
class UiRect;
struct Sprite;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class LaunchData;
class Tech;

/// One row of the command overview's list of funded initiatives: the initiative's bought hex and icon, its name,
/// and either the date it was funded or how many of its zone projects stand, with a hammer at work until all do.
class ListInitiativeHistoryItem final : public eng::CellView {
    ENG_SCRIPT(ListInitiativeHistoryItem, 0)

public:
    /// A scenario's own picture is drawn at this size, with `hexMaterial`.
    static constexpr float kCustomIconSide = 55.0f;

    void InitWith(const LaunchData& launch, const Tech& funded, const std::string& when);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<korvun::engine::StateSprite> hex;
    eng::Handle<eng::Image> tech;
    std::shared_ptr<eng::Material> hexMaterial;
    eng::Handle<eng::Label> ident;
    eng::Handle<eng::Label> date;
    eng::Handle<eng::Animator> hammerAnimation;
    eng::Handle<korvun::engine::StateSprite> hammer;
    eng::Handle<eng::UiRect> rectTransform;

private:
    /// The icon's size in the template, given back when a recycled row shows a packaged icon again.
    std::optional<eng::Vector2> m_iconSize;
};

} // namespace korvun::game
