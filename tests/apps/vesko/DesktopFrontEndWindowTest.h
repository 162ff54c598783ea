#pragma once

// The desktop front end's cases, in one window or two, start from the same new run's menus in a 1280 x 720 window.

#include "BootScene.h"
#include "FrontEndWindowRig.h"
#include "ScreenshotComparison.h"

#include "game/app/shell/App.h"
#include "game/app/tables/Difficulty.h"
#include "game/menus/ArcadeModePanel.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuArcade3d.h"
#include "game/menus/MenuDifficulty3d.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/windows/MenuPopup.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

inline constexpr int kDesktopWidth = 1280;
inline constexpr int kDesktopHeight = 720;

class DesktopFrontEndWindowTest : public test::FrontEndWindowRig<kDesktopWidth, kDesktopHeight> {
protected:
    DesktopFrontEndWindowTest()
        : FrontEndWindowRig("DesktopFrontEndWindow")
    {
    }

    void ExpectScreen(
        eng::Engine& engine, const std::string& name, const std::vector<eng::test::MaskedRect>& masked = {})
    {
        const std::string failure = eng::test::NextFrameAgainstReference(
            *backend, engine, std::filesystem::current_path() / "desktop-front-end-window", name, masked);
        EXPECT_TRUE(failure.empty()) << failure;
    }
    /// The menus standing on their home screen (the menu scene comes back the same way after a game).
    /// The menus of a player who has been asked about the tutorial; a new player is asked at the first Play.
    static DoRUV3d* OpenMenus(eng::Engine& engine, bool newPlayer = false)
    {
        if (!newPlayer) App::sharedSettings().askedToPlayTutorial = true;
        LoadMenus(engine, Layout::Desktop);
        if (!Settle(engine)) return nullptr;
        engine.Tick();
        return engine.GetScenes().FindOfType<DoRUV3d>();
    }
    /// From home to a single game's map select, as the player clicks there; none when it does not come.
    static MenuMapSelect3d* OpenMapSelect(eng::Engine& engine)
    {
        Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
        if (!Settle(engine)) return nullptr;
        Click(engine, *engine.GetScenes().FindOfType<MenuSinglePlayer3d>()->mainGameButton);
        if (!Settle(engine)) return nullptr;
        return engine.GetScenes().FindOfType<MenuMapSelect3d>();
    }
    /// From the governor list into the game with what the screens offer: the first governor, no advisors, Normal
    /// (or the level given),
    /// the name offered and the realistic insurgents, whose seal starts the game.
    static void TakeTheDefaults(eng::Engine& engine, int32_t level = Difficulty::Normal)
    {
        MenuPartnerSelect3d* governors = engine.GetScenes().FindOfType<MenuPartnerSelect3d>();
        ASSERT_NE(governors, nullptr);
        MenuStaff3d* advisors = ClickTo<MenuStaff3d>(engine, *governors->nextButton);
        const DoRUV* menus = engine.GetScenes().FindOfType<DoRUV>();
        ASSERT_NE(advisors, nullptr) << (menus != nullptr && menus->Top() != nullptr ? menus->Top()->GetEntity().name
                                                                                     : "no screen")
                                     << (OpenPopup(engine) != nullptr && OpenPopup(engine)->title
                                                ? " under " + OpenPopup(engine)->title->Text()
                                                : "");
        MenuDifficulty3d* difficulty = ClickTo<MenuDifficulty3d>(engine, *advisors->nextButton);
        ASSERT_NE(difficulty, nullptr);
        // Mega Brutal takes Brutal's place through its switch.
        if (level == Difficulty::MegaBrutal) Click(engine, *difficulty->megabrutalSwitch);
        if (level != Difficulty::Normal) Click(engine, *difficulty->buttons[static_cast<size_t>(level)]->toggle);
        MenuOperationName3d* name = ClickTo<MenuOperationName3d>(engine, *difficulty->nextButton);
        ASSERT_NE(name, nullptr);
        MenuArcade3d* arcade = ClickTo<MenuArcade3d>(engine, *name->nextButton);
        ASSERT_NE(arcade, nullptr);
        Click(engine, *arcade->realisticPanel->button);
    }
    /// From home to the map select of the main game, through the single-player screen; none when it is not reached.
    static MenuMapSelect3d* FromHomeToTheMapSelect(eng::Engine& engine)
    {
        Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
        if (!Settle(engine)) return nullptr;
        Click(engine, *engine.GetScenes().FindOfType<MenuSinglePlayer3d>()->mainGameButton);
        if (!Settle(engine)) return nullptr;
        return engine.GetScenes().FindOfType<MenuMapSelect3d>();
    }
    /// From home into a FloodPlains game at the level: the single-player screen, the main game, the first map
    /// offered, then what the screens offer.
    static void FromHomeToFloodPlains(eng::Engine& engine, int32_t level = Difficulty::Normal)
    {
        MenuMapSelect3d* maps = FromHomeToTheMapSelect(engine);
        ASSERT_NE(maps, nullptr);
        Click(engine, *maps->nextButton);
        ASSERT_TRUE(Settle(engine));
        TakeTheDefaults(engine, level);
    }
    /// The open popup's button that reads the label.
    static eng::Button* PopupButton(eng::Engine& engine, const std::string& label)
    {
        MenuPopup* popup = OpenPopup(engine);
        if (popup == nullptr) return nullptr;
        for (eng::Button* button : popup->GetEntity().GetAllInChildren<eng::Button>(false))
            for (eng::Label* text : button->GetEntity().GetAllInChildren<eng::Label>(false))
                if (text->Text() == label) return button;
        return nullptr;
    }
    static MenuPopup* OpenPopup(eng::Engine& engine)
    {
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed()) return popup;
        return nullptr;
    }
};

} // namespace korvun::game
