#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Screen.h"
#include "eng/core/Script.h"

#include <array>
#include <optional>
#include <vector>

namespace eng {
class Canvas;
class UiRect;
} // namespace eng

namespace korvun::engine {

/// Keeps a panel inside the part of a phone screen no display cut-out covers: the cut-out's insets become a
/// safe rectangle in screen pixels and the panel's anchors are set to it within its canvas. The safe
/// rectangle's offset from the screen centre is shared for the menus' transitions. On a desktop window there is
/// no cut-out and nothing changes.
class SafeArea final : public eng::Script {
    ENG_SCRIPT(SafeArea, 0)

public:
    /// Top, right, bottom, left.
    using Insets = std::array<float, 4>;

    void ApplySafeArea();
    /// Back to the full canvas.
    void UnapplySafeArea();
    /// The device's insets with left and right made equal (the larger of the two), so the panel stays centred;
    /// zeros while the player's settings leave the insets off.
    static Insets GetInsets();
    std::optional<eng::Rect> GetSafeArea() const;
    /// The safe rectangle of a screen for those insets, or none without a cut-out.
    std::optional<eng::Rect> SafeRectangle(const Insets& insets, eng::Vector2 screen) const;
    static bool HasNotch(const Insets& insets);
    /// Anchors the panel to the rectangle, and publishes its centre's offset from the screen's.
    void ApplyRectangle(const eng::Rect& safe, eng::Vector2 screen, const Insets& insets);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::UiRect> rectangle;
    eng::Handle<eng::Canvas> canvas;
    std::vector<float> antiApple { 1, 1, 1, 1 }; ///< Factors of the insets: top, right, bottom, left (missing: 1).
    eng::ScreenOrientation lastOrientation = eng::ScreenOrientation::Portrait;
    eng::Vector2 initialSizeDelta;
    static inline eng::Vector3 centerOffset {}; ///< Shared by every safe area.
    Insets lastKnownInsets {};
    bool minitorInsets = false;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
};

} // namespace korvun::engine
