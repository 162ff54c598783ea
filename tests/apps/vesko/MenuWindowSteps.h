#pragma once

#include "game/menus/DoRUV.h"

#include "eng/core/Component.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Math.h"
#include "eng/core/Scenes.h"
#include "eng/ui/UiRect.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"

#include <SDL.h>

#include <functional>

namespace korvun::game::test {

/// The player's steps through the front end in a window of the given height: clicks, the back key, and waiting
/// for the menus' moves to end.
template <int Height> struct MenuWindowSteps {
    /// Ticks until the condition holds; false after the frame limit.
    static bool TickUntil(eng::Engine& engine, const std::function<bool()>& done, int frames = 600)
    {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            engine.Tick();
        }
        return done();
    }
    /// The menus' moves ended.
    static bool Settle(eng::Engine& engine)
    {
        return TickUntil(engine, [&engine] {
            const DoRUV* root = engine.GetScenes().FindOfType<DoRUV>();
            return root != nullptr && root->animations.empty();
        });
    }
    /// A press and release at a window point, in pixels from the bottom left; the pointer then leaves.
    static void ClickAt(eng::Engine& engine, eng::Vector2 at)
    {
        eng::test::Mouse(SDL_MOUSEMOTION, at, Height);
        engine.Tick();
        eng::test::Mouse(SDL_MOUSEBUTTONDOWN, at, Height);
        engine.Tick();
        eng::test::Mouse(SDL_MOUSEBUTTONUP, at, Height);
        engine.Tick();
        eng::test::Mouse(SDL_MOUSEMOTION, { 4, 4 }, Height);
        engine.Tick();
    }
    /// A click in the middle of a control.
    static void Click(eng::Engine& engine, const eng::Component& control)
    {
        const eng::UiRect* rect = control.GetEntity().Get<eng::UiRect>();
        if (rect == nullptr) return;
        const auto corners = rect->GetWorldCorners();
        ClickAt(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    }
    static void PressBack(eng::Engine& engine)
    {
        eng::test::Key(SDL_KEYDOWN, SDLK_ESCAPE);
        engine.Tick();
        eng::test::Key(SDL_KEYUP, SDLK_ESCAPE);
        engine.Tick();
    }
};

} // namespace korvun::game::test
