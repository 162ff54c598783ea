#pragma once

#include "foundation/core/Colors.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class Image;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace korvun::engine {

/// A bar of separate segments that light one by one as its fill grows (a decision's time left).
class TetrisBar : public eng::Script {
    ENG_SCRIPT(TetrisBar, 0)

public:
    enum class Mode : int32_t {
        WorldSprite = 0, ///< Segments are sprites of the map.
        UI_Image = 1, ///< Segments are interface images.
    };

    Mode graphicMode = Mode::WorldSprite;
    int32_t total = 5;
    float barWidth = 1.25f; ///< A segment's scale.
    float barHeight = 1.25f;
    float spacing = 2.0f;
    std::shared_ptr<eng::Sprite> bar;
    eng::Color barColor = Colors::Cadetblue;
    bool swapFillDirection = false; ///< Light the last segments first.

    /// Fills 0..1 of the segments; nothing without segments. Any part of a segment lights it.
    void Fill(float value);
    /// The number of lit segments, fractional.
    float fill() const { return m_fill; }
    float fill01() const;
    /// The segments of the mode in use.
    size_t Count() const;
    bool IsLit(size_t index) const;
    /// Builds the segments anew, all off.
    void Init();

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void CleanBars();
    void Redraw();

    float m_fill = 0.0f;
    std::vector<eng::Handle<eng::SpriteRenderer>> m_spriteBars;
    std::vector<eng::Handle<eng::Image>> m_uiBars;
};

ENG_ENUM(TetrisBar::Mode, "TetrisBar.Mode", { "WorldSprite", 0 }, { "UI_Image", 1 })

} // namespace korvun::engine
