#pragma once

#include "game/tokens/TravelToken.h"
#include "game/world/FailReason.h"
#include "game/world/SimulationInterfaces.h"
#include "game/world/TurnTimer.h"

#include "game/app/tables/SimulationTypes.h"

#include "customscenarios/TechVariables.h"

#include "foundation/data/Serializable.h"
#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Image;
class Label;
} // namespace eng

namespace korvun::engine {
class AnimatorHelper;
class Context;
} // namespace korvun::engine

namespace korvun::game {

class DeploymentDragger;
class SoldierTrainingTimer;
class Token;
class UITokenZone;
class WorldController;
class ZoneController;

/// The player's training queue: units ordered by initiatives, decisions, events and perks train here for a
/// number of turns, at a rate that drops when many of one kind train at once; a trained unit waits as a chip
/// until the player drags it onto a zone, where it is placed as a map token. It sits on the world's object
/// and takes its place in the world's first quarter.
class Deployment : public eng::Script, public ISimulateQ0 {
    ENG_SCRIPT(Deployment, -40)

public:
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;

    /// One queued unit.
    struct Trainee {
        Partisan party = Partisan::International;
        float progress = 0.0f; ///< Training done, in turns.
        int32_t duration = 0; ///< Training needed, in turns.
        SoldierTrainingTimer* chip = nullptr;
        UITokenZone* token = nullptr; ///< The drag token of this unit while it is dragged.
        bool hasWaitedForSomeTime = false;
        TurnTimer deployTimer; ///< 22 game turns from the moment the unit is trained.
        int32_t notificationHandle = -1;
        std::vector<AttachmentType> attachments;
        float withdrawTimer = -1.0f; ///< Tour carried over from a soldier; -1 none.
        float withdrawExtendedCount = 0.0f;
        eng::Connection dropConnection; ///< The drop of its drag token.
        eng::Connection hoverConnection; ///< The route shown while its drag token moves.
        std::shared_ptr<korvun::engine::AnimatorHelper> animHelper; ///< The chip's animation (desktop layout).

        bool isTraining() const { return progress < static_cast<float>(duration); }
        bool isSoldier() const { return party == Partisan::International || party == Partisan::National; }
        bool isExpert() const { return party == Partisan::Expert; }
        float timeleft() const { return isTraining() ? static_cast<float>(duration) - progress : 0.0f; }
        float fill() const;
        /// The unit's name for the party and its first attachment.
        std::string GetPrefix() const;
        AttachmentType FirstAttachment() const { return attachments.empty() ? AttachmentType::None : attachments[0]; }
    };

    Deployment() = default;
    Deployment(const Deployment&) = delete;
    Deployment& operator=(const Deployment&) = delete;
    ~Deployment() override = default;

    static constexpr int32_t kDeployWaitTurns = 22;
    static constexpr int32_t kReadyTipTurns = 6;

    /// The queue on the world's object, none when the world has none.
    static Deployment* Of(const WorldController* world);

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;

    Trainee& BeginTraining(Partisan party, int32_t spawnTime, float initialProgress,
        const std::vector<AttachmentType>& attachments, float withdrawTimer, float withdrawExtendedCount);
    void SpawnTrainee(int32_t count, Partisan party, int32_t deployTurns);
    void SpawnTrainee(int32_t count, Partisan party, int32_t deployTurns,
        const std::vector<AttachmentType>& attachments, float withdrawTimer, float withdrawExtendedCount);
    void UpdateTrainingTimes(int32_t change, Partisan party);

    bool HasTrainees() const { return !trainees.empty(); }
    int32_t NumSoldiersInDeployment() const { return static_cast<int32_t>(trainees.size()); }
    /// Trainees that have finished training.
    int32_t NumSoldiersTraining() const;
    int32_t NumSoldierReady(Partisan party) const;
    int32_t NumSoldierReady(Partisan party, AttachmentType attachment) const;
    UITokenZone* GetSoldierBeingMoved() const { return activeSoldier; }
    bool WithdrawTrainedSoldier(Partisan party);
    bool WithdrawTrainedSoldier(Partisan party, AttachmentType attachment);
    /// The suggested trainee when it is trained; without one, the first trained one not being dragged.
    Trainee* GetTraineeForDeployment(Trainee* suggested);

    void BeginDragging(Trainee* trainee, UITokenZone* token);
    void StoppedDragging();
    /// The drag token of a trained unit at the world point, with the queue's rules for where it may go.
    UITokenZone& SpawnToken(Trainee& trainee, eng::Vector2 worldPoint);
    /// The unit as a map token in the drag token's zone; none for a party without a template.
    Token* SpawnSoldier(Trainee& trainee, ZoneController& zone, eng::Vector2 worldPoint);
    /// What a drop over `zone` does: the unit is placed there when the zone accepts it, else it is refused.
    /// Answers the placed unit.
    Token* Drop(Trainee& trainee, ZoneController* zone, eng::Vector2 worldPoint, FailReason reason);
    /// Whether the trainee's unit may be placed in the zone.
    bool IsApplicable(const Trainee& trainee, const ZoneController& zone) const;
    virtual void ReloadGui();
    /// The chip template's name for the unit; empty for a party without one.
    virtual std::string GetTrainingTimerTemplate(Partisan party, const std::vector<AttachmentType>& attachments) const;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase);
    /// Releases the queue's pause when the application loses focus.
    void OnFocusLost();

    int32_t IndexOf(const Trainee& trainee) const;
    Trainee* At(size_t index) const { return index < trainees.size() ? trainees[index].get() : nullptr; }

    /// A unit was placed on the map from the queue (its travel from the headquarters is set here).
    eng::Event<Token&, const Trainee&> onDeployed;

    std::vector<std::unique_ptr<Trainee>> trainees;
    UITokenZone* activeSoldier = nullptr;
    /// With slow deployment, the route from the headquarters to the zone under the drag, last computed.
    std::optional<TravelRoute> lastRoute;
    WorldController* world = nullptr;
    bool sliderBoxShown = false;
    bool forcedPauseHeld = false;
    /// The panel's look: its animation, the count shown, the title and the highest fill.
    std::string panelAnimation = "Do Nothing";
    int32_t numberShown = 0;
    std::string title;
    float progressFill = 0.0f;
    std::string progressState;
    /// Where the first chip stands and how far apart the chips stand (world units, in front of the map).
    eng::Vector2 chipOrigin { 40.0f, 40.0f };
    float chipSpacing = 56.0f;
    float chipSize = 48.0f;

    /// The look of the progress icon for the trainee: its kind and attachment, the facilitator under the
    /// governor Billionaire.
    std::string ProgressState(const Trainee& trainee) const;
    /// Where the panel's fades are heading: the panel, the number badge and the finished marker.
    bool panelShown = false;
    bool badgeShown = false;
    bool finishedShown = false;

protected:
    /// A new trainee's chip was made (none when its party has no chip); the desktop queue animates it.
    virtual void ChipMade(Trainee& trainee);
    /// The trainee's chip, placed by the next PlaceChips; the chips stand in queue order.
    virtual void MakeChip(Trainee& trainee);
    virtual void PlaceChips();
    void OnCreated() override;
    void OnLateFrame() override;
    void OnAppFocus(bool focused) override;

private:
    /// Queues `count` (at least one) like units together; answers the first.
    Trainee& Enqueue(int32_t count, Partisan party, int32_t spawnTime, float initialProgress,
        const std::vector<AttachmentType>& attachments, float withdrawTimer, float withdrawExtendedCount);
    void RemoveTrainee(Trainee& trainee);
    /// The information strip's notice that a trained unit has waited long to be placed, and its withdrawal.
    void ShowReadyNotice(Trainee& trainee);
    void HideReadyNotice(Trainee& trainee);
    void CountRefusedDrop(ZoneController& zone);
    ZoneController* HeadquartersZone() const;
    /// The route from the headquarters for the unit, when the region makes units deploy slowly.
    std::optional<TravelRoute> DeployRoute(const Trainee& trainee, ZoneController& zone) const;
    void Sound(const std::string& path, float volume);
    void Trigger(const std::string& name, ZoneController* zone);
};

/// A trainee's chip on the queue panel: its training fill and the months left.
class SoldierTrainingTimer : public eng::Script {
    ENG_SCRIPT(SoldierTrainingTimer, 0)

public:
    void ConfigureWithParameters(float progress, int32_t months);
    void Reflect(eng::Fields& fields) override;

    float fill = 0.0f;
    std::string text; ///< "{0}M"
    std::string templateName; ///< The chip template it was made from.
    /// On the panel: the picture that fills as the unit trains, and the months left (either may be absent).
    eng::Handle<eng::Image> fillImage;
    eng::Handle<eng::Label> monthsLabel;
};

/// Sits on each chip: pressing a trained unit's chip starts its drag onto the map; pressing one still in
/// training pauses the game until the finger lifts.
class DeploymentDragger : public eng::Script,
                          public korvun::engine::IEventHandler,
                          public eng::IPointerDownHandler,
                          public eng::IPointerUpHandler {
    ENG_SCRIPT(DeploymentDragger, 0)

public:
    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    /// A press on the chip where it stands on the interface's panel: the drag token takes the finger over.
    void OnPointerDown(eng::PointerEvent& event) override;
    void OnPointerUp(eng::PointerEvent& event) override;
    Outcome TouchMove(korvun::engine::TouchEvent&) override { return Outcome::Claim; }
    void TouchEnd(korvun::engine::TouchEvent& touch) override;
    Outcome HoverBegin(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    Outcome HoverMove(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    void HoverEnd(korvun::engine::TouchEvent&) override { }
    std::string HandlerName() const override { return "DeploymentDragger"; }

    Deployment* deployment = nullptr;
    Deployment::Trainee* trainee = nullptr;

private:
    /// The press at the world point: the drag token of a trained unit, or none (the game pauses while a unit
    /// still in training is held).
    UITokenZone* Press(eng::Vector2 worldPoint);
    void Release();
    bool m_dragging = false; ///< The last press handed its finger to a drag token.
};

} // namespace korvun::game
