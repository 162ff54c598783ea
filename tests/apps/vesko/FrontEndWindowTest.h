#pragma once

// The phone front end's cases start from the same new run's menus in a 540 x 960 window.

#include "BootScene.h"
#include "FrontEndWindowRig.h"
#include "ScreenshotComparison.h"

#include "game/app/shell/App.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/menus/ArcadeModePanel.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuArcade2d.h"
#include "game/menus/MenuDifficulty.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuOperationName.h"
#include "game/menus/MenuPartnerSelect.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuStaff.h"
#include "game/menus/PartnerSelectButton.h"
#include "game/windows/MenuPopup.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

inline constexpr int kPhoneWidth = 540;
inline constexpr int kPhoneHeight = 960;

class FrontEndWindowTest : public test::FrontEndWindowRig<kPhoneWidth, kPhoneHeight> {
protected:
    FrontEndWindowTest()
        : FrontEndWindowRig("FrontEndWindow")
    {
    }
    /// The settings as a new start finds them: read again from the data folder on first use.
    static void ForgetSettings() { test::ForgetProgramSettings(); }

    /// The phone menus standing on their home screen (the menu scene comes back the same way after a game); none
    /// when they did not settle.
    static DoRUV* OpenMenus(eng::Engine& engine)
    {
        LoadMenus(engine, Layout::Phone);
        if (!Settle(engine)) return nullptr;
        engine.Tick();
        return engine.GetScenes().FindOfType<DoRUV>();
    }
    /// The tutorial offer of a new player's first visit to the play screen, answered "No".
    static void DeclineTheTutorial(eng::Engine& engine)
    {
        MenuPopup* offer = nullptr;
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed() && popup->title && popup->title->Text() == "First time playing?") offer = popup;
        ASSERT_NE(offer, nullptr) << "a new player is offered the tutorial";
        for (eng::Button* button : offer->GetEntity().GetAllInChildren<eng::Button>(false))
            for (eng::Label* text : button->GetEntity().GetAllInChildren<eng::Label>(false))
                if (button->GetEntity().ActiveSelf() && text->Text() == "No") {
                    const eng::Handle<MenuPopup> answered(offer);
                    Click(engine, *button);
                    // The frame removes a closed popup: only a handle may look at it afterwards.
                    EXPECT_TRUE(answered.Get() == nullptr || answered->IsClosed());
                    return;
                }
        ADD_FAILURE() << "the offer has no \"No\"";
    }
    /// From the governor screen into the game with the defaults: the map's own governor, Normal or the level given (a
    /// first game names its operation straight away), no advisors, the name offered and the realistic insurgents.
    static void TakeTheDefaults(eng::Engine& engine, int32_t level = Difficulty::Normal)
    {
        MenuPartnerSelect* governors = engine.GetScenes().FindOfType<MenuPartnerSelect>();
        ASSERT_NE(governors, nullptr);
        MenuDifficulty* difficulty
            = ClickTo<MenuDifficulty>(engine, *governors->ButtonFor(Partner::CivilServant())->button);
        ASSERT_NE(difficulty, nullptr);
        // Mega Brutal takes Brutal's place through its switch.
        if (level == Difficulty::MegaBrutal) {
            Click(engine, *difficulty->brutalToggle.front()->Get<eng::Button>());
            Click(engine, *difficulty->megaBrutal->button);
        } else {
            Click(engine, *difficulty->ButtonFor(level)->button);
        }
        ASSERT_TRUE(Settle(engine));
        // A player who has started games before is offered the advisors, and hires none.
        if (MenuStaff* advisors = engine.GetScenes().FindOfType<MenuStaff>();
            advisors != nullptr && engine.GetScenes().FindOfType<DoRUV>()->Top() == advisors)
            Click(engine, *advisors->nextButton);
        ASSERT_TRUE(Settle(engine));
        MenuOperationName* name = engine.GetScenes().FindOfType<MenuOperationName>();
        ASSERT_NE(name, nullptr);
        ASSERT_EQ(engine.GetScenes().FindOfType<DoRUV>()->Top(), static_cast<MenuScreen*>(name));
        MenuArcade2d* arcade = ClickTo<MenuArcade2d>(engine, *name->nextButton);
        ASSERT_NE(arcade, nullptr);
        Click(engine, *arcade->realisticPanel->button);
    }
    /// From the play screen into a FloodPlains game at the level: the map select, the map, then the defaults.
    static void FromThePlayScreenToFloodPlains(eng::Engine& engine, MenuPlay& play, int32_t level = Difficulty::Normal)
    {
        MenuMapSelect* maps = ClickTo<MenuMapSelect>(engine, *play.playButton);
        ASSERT_NE(maps, nullptr);
        Click(engine, *maps->ButtonFor(Launcher::FloodPlains())->button);
        ASSERT_TRUE(Settle(engine));
        TakeTheDefaults(engine, level);
    }
    /// The open menu popup of that title, or none.
    static MenuPopup* OpenPopup(eng::Engine& engine, const std::string& title)
    {
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed() && popup->title && popup->title->Text() == title) return popup;
        return nullptr;
    }
    void ExpectScreen(eng::Engine& engine, const std::string& name)
    {
        const std::string failure = eng::test::NextFrameAgainstReference(
            *backend, engine, std::filesystem::current_path() / "front-end-window", name);
        EXPECT_TRUE(failure.empty()) << failure;
    }
};

} // namespace korvun::game
