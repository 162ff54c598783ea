#pragma once

// The handle cases and the drag cases play on the same desktop fixture.

#include "game/tokens/Bubble.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/Convoy.h"
#include "game/tokens/DecisionToken.h"
#include "game/tokens/Depots.h"
#include "game/tokens/Expert.h"
#include "game/tokens/Fort.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/GiftToken.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/TokenAttachments.h"
#include "game/tokens/TokenHandle.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/VIP.h"

#include "game/view/GameCamera.h"
#include "game/view/ToolTip.h"
#include "game/world/GlobalState.h"
#include "tests/game/tokens/MapPointer.h"
#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {

/// The fixture level in the desktop layout, its badges in a screen space that shows map points where they are
/// (the fixture has no camera, so screen points are map points): the headquarters stands in Echo and soldiers
/// may go where they like.
class DesktopHandles : public TokenWorld {
protected:
    DesktopHandles()
    {
        fixture.world->desktopLayout = true;
        AnchorHandlesOnScreen();
        ZoneController& echo = fixture.Zone("Echo");
        hq = tokens->SpawnToken<Headquarter>(echo, echo.position(), Headquarter::kTemplatePath, true);
        if (hq == nullptr) throw std::runtime_error("no headquarters");
        fixture.harness.Step(2);
        fixture.Clock().Pause();
        fixture.Region().soldier_can_enter_no_intel = true;
    }
    ~DesktopHandles() override { GlobalState::Reset(); }

    IntSoldier& Deploy(const std::string& zone)
    {
        ZoneController& into = fixture.Zone(zone);
        auto* soldier = tokens->SpawnToken<IntSoldier>(into, into.position(), IntSoldier::kTemplatePath, true);
        if (soldier == nullptr) throw std::runtime_error("no soldier");
        soldier->SetDiscovered(true);
        fixture.harness.Step(2);
        return *soldier;
    }
    /// Fades are timed in frames of a sixtieth of a second: a whole fade takes fifteen.
    void AtSixtyFramesASecond()
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 60;
        fixture.harness.GetEngine().ApplyFrameSettings(settings);
    }
    /// Where the badge is on screen: where the pointer presses it.
    static eng::Vector2 At(const TokenHandle& handle)
    {
        const eng::Vector3 p = handle.GetEntity().GetTransform().Position();
        return { p.x, p.y };
    }
    /// Where the screen space shows the token, raised by the badge's offset.
    eng::Vector2 Above(const Token& token) const
    {
        const eng::Vector3 p = screen->WorldToScreenSpace(token.GetEntity().GetTransform().Position());
        return { p.x, p.y + TokenHandle::kOffsetAbove };
    }
    std::vector<UITokenZone*> DragTokens() const
    {
        std::vector<UITokenZone*> found;
        for (UITokenZone* drag : eng::Engine::Current().GetScenes().FindAllOfType<UITokenZone>())
            if (!drag->ended) found.push_back(drag);
        return found;
    }

    Headquarter* hq = nullptr;
    MapPointer mouse { fixture };
};

/// Whether the handle is of kind `Kind` and its typed accessor answers the token it is bound to.
template <typename Kind, typename Bound>
std::function<bool(TokenHandle&, Token&)> BoundAs(Bound* (Kind::*accessor)() const)
{
    return [accessor](TokenHandle& handle, Token& token) {
        auto* kind = dynamic_cast<Kind*>(&handle);
        return kind != nullptr && (kind->*accessor)() == &token;
    };
}

/// Whether the handle is of kind `Kind`, bound to the token.
template <typename Kind> std::function<bool(TokenHandle&, Token&)> Of()
{
    return [](TokenHandle& handle, Token& token) {
        return dynamic_cast<Kind*>(&handle) != nullptr && handle.token() == &token;
    };
}

} // namespace korvun::game::test
