#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
} // namespace eng

namespace korvun::engine {
class Fader;
}

namespace korvun::game {

class GameView;

/// A button with a count bubble that fades in while the count is not 0.
class GovernmentButton final : public eng::Script {
    ENG_SCRIPT(GovernmentButton, 0)

public:
    GovernmentButton();
    GovernmentButton(const GovernmentButton& other);
    GovernmentButton& operator=(const GovernmentButton&) = delete;
    ~GovernmentButton() override;

    void SetCount(int count);
    korvun::engine::Fader* notificationFader() const { return m_fader.get(); }

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> counter;
    eng::Handle<eng::Image> bubble;
    int countValue = -1;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<korvun::engine::Fader> m_fader;
};

/// A button whose background shows a fill, or, while decisions wait, a full fill with their count.
class NumberFillButton final : public eng::Script {
    ENG_SCRIPT(NumberFillButton, 0)

public:
    void SetProgress(float progress, int numDecisions);
    void Reflect(eng::Fields& fields) override;

    eng::Handle<GameView> gameView;
    eng::Handle<eng::Label> numberText;
    eng::Handle<eng::PanelGroup> panelGroup;
    eng::Handle<eng::Image> backgroundImage;
    eng::Handle<eng::Image> circleImage;
    eng::Handle<eng::Button> button;

protected:
    void OnCreated() override;
};

} // namespace korvun::game
