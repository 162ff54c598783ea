#pragma once

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/input/InputScript.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::test {

/// A headless engine with one screen-space canvas, and helpers to add anchored elements to it.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() { SetScreen(800, 600); }

    UiSystem& Ui() { return UiSystem::Of(harness.GetEngine()); }
    void SetScreen(int width, int height) { harness.GetBackend().GetRender().SetScreenSize(width, height); }

    Canvas& MakeCanvas(const std::string& name = "Canvas", int32_t sort_order = 0)
    {
        Canvas& canvas = CreateEntity(name).Add<Canvas>();
        canvas.sortOrder = sort_order;
        return canvas;
    }
    Canvas& DefaultCanvas()
    {
        if (!m_canvas) m_canvas = &MakeCanvas();
        return *m_canvas;
    }

    /// An element under a parent rectangle (the default canvas when none is given).
    UiRect& MakeRect(const std::string& name, Vector2 anchor_min, Vector2 anchor_max, Vector2 position,
        Vector2 size_delta, Vector2 pivot = { 0.5f, 0.5f }, UiRect* parent = nullptr)
    {
        UiRect& under = parent ? *parent : DefaultCanvas().Rect();
        Entity& entity = CreateEntity(name, &under.GetTransform());
        UiRect& rect = entity.Add<UiRect>();
        rect.SetAnchors(anchor_min, anchor_max);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size_delta);
        return rect;
    }
    /// A fixed-size element centred on a point of the screen (canvas scale 1).
    UiRect& MakeBox(const std::string& name, Vector2 centre, Vector2 size, UiRect* parent = nullptr)
    {
        return MakeRect(name, { 0, 0 }, { 0, 0 }, centre, size, { 0.5f, 0.5f }, parent);
    }
    template <class T> T& AddTo(UiRect& rect) { return rect.GetEntity().Add<T>(); }

    void Layout() { Ui().UpdateLayouts(); }

    /// A click (press and release) of the mouse at one point, or pressed at one and released at another.
    InputScript Click(int64_t frame, Vector2 press, Vector2 release) const
    {
        InputScript script;
        script.MouseButton(frame, 0, true, { press.x, press.y });
        script.MouseButton(frame + 1, 0, false, { release.x, release.y });
        return script;
    }

    Harness harness;

private:
    Canvas* m_canvas = nullptr;
};

} // namespace eng::test
