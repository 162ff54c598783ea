#pragma once

#include <cstdint>

namespace eng {
class Entity;
}

namespace korvun::game {

class CommandWindow;
class Tutorial;
class TutorialPopup;

/// The tutorial steps taught inside the command window: the welcome chain that funds the first two civilian
/// initiatives, the step that leads to the government tab (and the government tab's own hook), the corruption
/// chain and the step that leads to the military tab. Each chain starts at a fixed point of the window's
/// showing and only while its module runs; each bubble points at a control of the window or of its initiatives
/// card and waits for the player to use it.
class CommandWindowTutorial {
public:
    explicit CommandWindowTutorial(CommandWindow& window);

    /// The window is about to show: the welcome chain or the military-initiatives step, by the running module.
    void OnWillShow();
    /// The window has shown: the intel-and-government step or the corruption chain, by the running module.
    void OnDidShow();
    /// The government tab has been laid out.
    void OnGovernmentSwitched();

    void WelcomeStep(int32_t step);
    void CorruptionStep(int32_t step);
    void IntelAndGovStep();
    void MilitaryInitiativesStep();

    /// The image under the window's close button that bubbles point at (the button's own when it has one).
    static eng::Entity* CloseImage(const CommandWindow& window);

private:
    Tutorial* tutorial() const;
    /// Shows the bubble; once it has faded out the chain goes on at the next step.
    void Present(TutorialPopup* bubble, void (CommandWindowTutorial::*chain)(int32_t), int32_t next);

    CommandWindow& m_window;
};

} // namespace korvun::game
