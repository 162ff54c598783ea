#pragma once

#include "game/events/BaseGameDecisions.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"

namespace eng {
class Button;
class Image;
class Label;
class UiRect;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class DecisionWindow;

/// One result box of a decided card: its look by the result's kind ("good", "bad", "neutral", "special",
/// "error"), title, body and an optional corner picture; its button closes it.
class DecisionOutcome final : public eng::Script {
    ENG_SCRIPT(DecisionOutcome, 0)
    ENG_METHODS(OnClose)

public:
    void Init(const BaseGameDecisions::DecisionResult& result);
    void OnClose();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::UiRect> rect;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> body;
    eng::Handle<eng::Button> button;
    eng::Handle<korvun::engine::StateSprite> background;
    eng::Handle<eng::Image> cornerImage;
    eng::Handle<DecisionWindow> decisionWindow;
};

} // namespace korvun::game
