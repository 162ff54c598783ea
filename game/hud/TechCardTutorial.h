#pragma once

#include "eng/core/Event.h"

#include <cstdint>
#include <string>

namespace korvun::game {

class CommandWindow;
class TechCardView;
class Tutorial;
class TutorialPopup;

/// The tutorial steps that happen on the initiatives card: each unlocks the one initiative the player is to
/// fund, tops the money up to its price, points at its hex and then at the fund button, and waits until the
/// player has selected and funded it before the next bubble (the military request for soldiers, the
/// government introduction, the intel-gathering initiative, and the inflation steps).
class TechCardTutorial {
public:
    explicit TechCardTutorial(TechCardView& view);
    ~TechCardTutorial();
    TechCardTutorial(const TechCardTutorial&) = delete;
    TechCardTutorial& operator=(const TechCardTutorial&) = delete;

    /// The military tab has been laid out while the module that teaches it runs.
    void MilitaryInitAndTrainingTutorial();
    /// The government introduction, made but not shown: the caller shows it and hangs its hide handler on it.
    TutorialPopup* GovernmentIntro();
    void IntelAndGovTutorial();
    void InflationTutorial();
    /// The player picked an initiative the tutorial has not reached yet: a bubble says it is locked, and the
    /// selection stays as it was. Whether it did.
    bool RefuseLockedInitiative(const std::string& ident, const std::string& name);
    /// The card was reloaded: a high inflation starts the inflation steps when their module may start.
    void OnReload();

    void MilitaryStep(int32_t step);
    void IntelAndGovStep(int32_t step);
    void InflationStep(int32_t step);

private:
    Tutorial* tutorial() const;
    CommandWindow* window() const;
    /// Runs the step later, from a bubble's handler, while the card still stands.
    void Present(TutorialPopup* bubble, void (TechCardTutorial::*chain)(int32_t), int32_t next);
    /// The window has closed and its fade has ended.
    bool WindowGone() const;

    TechCardView& m_view;
    eng::Connection m_close_click; ///< The military chain's listener on the close button.
    bool m_militaryRunning = false;
};

} // namespace korvun::game
