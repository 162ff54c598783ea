#pragma once

#include "game/view/GameView.h"

#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/game/view/window/GameWindowFixture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>

namespace korvun::game::test {

/// A real window over the fixture level with the game screen's canvas on it, for the game screen's windows and
/// cards: the level's files come from the fixture folder, the windows' layouts from the game's own data.
template <int Width, int Height> class FixtureLevelWindowTest : public GameWindowFixture<Width, Height> {
protected:
    static inline const std::filesystem::path kSource { VESKO_SOURCE_DIR };

    /// The game screen over the world, as the level's interface scene holds it.
    static GameView& AddGameView(WorldController& world)
    {
        auto& canvas = eng::CreateEntity("Interface").Add<eng::Canvas>();
        // Over the map's own canvases, as in the game: its windows cover the zones' names.
        canvas.sortOrder = GameView::kCanvasOrder;
        GameView& view = canvas.GetEntity().Add<GameView>();
        view.worldController = world;
        return view;
    }
    /// A copy of the game's layout under the game screen, with its window told whose screen it is; none when the
    /// layout holds no T.
    template <class T> static T* CopyLayout(const std::string& layout, GameView& view)
    {
        test_support::ScopedPackagedData game_data { kSource / "data" };
        eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), &view.GetEntity().GetTransform());
        T* window = copy.Get<T>();
        if (window != nullptr) window->gameView = view;
        return window;
    }
    /// The next frame written into the working folder's `folder` and compared with its reference.
    void ExpectNextFrame(eng::Engine& engine, const std::string& folder, const std::string& name)
    {
        const std::string failure = eng::test::NextFrameAgainstReference(
            *this->backend, engine, std::filesystem::current_path() / folder, name);
        EXPECT_TRUE(failure.empty()) << failure;
    }

    test_support::ScopedPackagedData data { kSource / "tests" / "fixtures" / "world" };
};

} // namespace korvun::game::test
