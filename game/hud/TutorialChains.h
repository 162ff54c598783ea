#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>

namespace eng {
class UiRect;
}

namespace korvun::game {

class Soldier;
class Tutorial;
class TutorialPopup;
class WorldController;
class ZoneController;

/// The tutorial's schedule and the chains of bubbles the world runs in a tutorial game: at set-up and in the
/// first quarter of every turn it decides which module starts next and shows the bubbles that teach it (the
/// civilian welcome, the headquarters button, the intel zone, the zone introduction and the civilian ending; the
/// military map, its introduction, the combats, the training and the flight of the insurgents). It sits on the
/// tutorial's object and starts once the tutorial has joined its world.
class TutorialChains final : public eng::Script {
    ENG_SCRIPT(TutorialChains, 0)

public:
    void TutorialWelcomeChain();
    /// One bubble on the headquarters (Operation) button that waits for the command window.
    void TutorialHQButton(const std::string& message);
    void TutorialIntelGovChainRandomZone();
    void TutorialZoneIntro();
    void TutorialCivEnd();
    /// The first builders' hammer on the map (module ZA_HAMMERS).
    void TutorialHammers(ZoneController& zone);
    /// The first zone under government control (module FIRST_GREEN_ZONE).
    void TutorialFirstGreenZone(ZoneController& zone);
    /// The bottom bar's step on a zone without intel, after the intel zone is selected.
    void TutorialNoIntel();
    void TutorialMilitaryIntro();
    void TutorialCombatOne();
    /// The new soldier in training, then dragged to the support zone (module MILITARY_INIT_AND_TRAINING_2).
    void TutorialMilitaryInitAndTraining();
    void TutorialCombatTwo();
    /// The insurgents beaten in the second combat flee to the next zone (module TALIBAN_FLEE).
    void TutorialTalibanFlee();
    void TutorialCombatThree();
    void TutorialMilitaryEnd();

    /// The set-up of a tutorial game: the welcome, and in the military mode the military map.
    void ScheduleAtSetup();
    /// The first quarter of a turn: the module whose turn it is starts.
    void ScheduleTurn();

    /// The bubble shown now, whichever step made it (the map's, the command window's or the initiatives card's);
    /// none between steps.
    TutorialPopup* current() const;
    Tutorial* tutorial() const;
    WorldController* world() const;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Join(WorldController& running);
    /// Shows the bubble and keeps it as the current one; none when the tutorial made none.
    TutorialPopup* Present(TutorialPopup* bubble);
    ZoneController* Zone(std::string_view ident) const;
    void PrepareMilitaryMap();
    /// The military introduction's bubbles pause the game themselves once enough turns have passed.
    void PauseAfterTurns(int32_t turnsToPause);
    static void ReleaseForcedPause();
    Soldier* SoldierIn(const ZoneController& zone) const;
    void SetSpeed(int32_t speed);
    void MilitaryIntroStep(int32_t step);
    void TalibanFleeStep(int32_t step);
    void CombatThreeStep(int32_t step);
    /// Alternates the arrow between the unit being placed (or the deployment panel) and the support zone while
    /// the new soldier trains and is dragged.
    void TrainingFrame(TutorialPopup& shown);
    /// The deployment panel that holds the soldier training fill.
    static const eng::UiRect* DeploymentPanel(const eng::UiRect& fill);
    void WelcomeStep(int32_t step);

    eng::Handle<WorldController> m_world;
    eng::Connection m_joined;
    eng::Connection m_turn;
    eng::Connection m_hammer;
    eng::Handle<ZoneController> m_zone; ///< The zone the running chain is about.
    eng::Handle<ZoneController> m_second; ///< Its other zone.
    eng::Handle<Soldier> m_soldier; ///< The soldier the chain follows.
    eng::Handle<Soldier> m_remembered; ///< The insurgent zone's soldier when the training began.
    int32_t m_startTurn = 0;
    float m_countdown = 1.0f;
    bool m_toggle = false;
    bool m_setUp = false;
    bool m_setUpPending = false;
};

} // namespace korvun::game
