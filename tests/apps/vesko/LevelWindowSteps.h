#pragma once

#include "LevelView.h"
#include "ScreenshotComparison.h"
#include "TextFit.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Math.h"
#include "eng/render/Camera.h"
#include "eng/ui/UiRect.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/game/view/window/GameWindowFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {

/// A level played in a window of the given size through the game's level view, and the player's mouse on it.
template <int Width, int Height> class LevelWindowSteps : public GameWindowFixture<Width, Height> {
protected:
    /// One frame of the game and of the level view, which must not refuse the level.
    void Frame(eng::Engine& engine)
    {
        engine.Tick();
        const std::optional<std::string> refused = view.AfterFrame(engine);
        EXPECT_FALSE(refused) << *refused;
    }
    /// The next frame's picture, written into the working folder's `folder` and compared with its reference;
    /// every text it shows fits its box, no button lies over one and no dialog's text runs over its picture.
    void ExpectFrameLikeReference(eng::Engine& engine, const std::string& folder, const std::string& name)
    {
        EXPECT_EQ(TextsOverflowingTheirBoxes(engine.GetScenes()), std::vector<std::string>()) << name;
        EXPECT_EQ(TextsUnderButtons(engine.GetScenes()), std::vector<std::string>()) << name;
        EXPECT_EQ(DialogTextsOverTheirPictures(engine.GetScenes()), std::vector<std::string>()) << name;
        const std::filesystem::path output = std::filesystem::current_path() / folder;
        std::filesystem::create_directories(output);
        std::filesystem::remove(output / name);
        this->backend->RequestScreenshot(output / name);
        Frame(engine);
        ASSERT_EQ(this->backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(output / name, name);
        EXPECT_TRUE(check.failure.empty()) << check.failure;
    }
    /// A press and release at a window point, in pixels from the bottom left.
    void Click(eng::Engine& engine, eng::Vector2 screen)
    {
        eng::test::Mouse(SDL_MOUSEBUTTONDOWN, screen, Height);
        Frame(engine);
        eng::test::Mouse(SDL_MOUSEBUTTONUP, screen, Height);
        Frame(engine);
    }
    /// A click where the map camera shows the world point.
    void ClickOnMap(eng::Engine& engine, eng::Vector2 at)
    {
        const eng::Vector3 p = eng::Camera::Main()->WorldToScreenPoint({ at.x, at.y, 0 });
        Click(engine, { p.x, p.y });
    }
    /// Clicks the middle of an interface element.
    void ClickOn(eng::Engine& engine, const eng::Entity& element)
    {
        const std::array<eng::Vector3, 4> corners = element.Get<eng::UiRect>()->GetWorldCorners();
        Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    }

    LevelView view;
};

} // namespace korvun::game::test
