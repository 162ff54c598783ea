#pragma once

#include "game/tokens/TravelToken.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

struct LocalZoneAction;

/// The player's civilian expert. Arrived in a zone with full intel it starts the civilian projects of
/// initiatives there (and in neighbours when the region allows), speeds the zone's building and supports its
/// neighbours; with insurgents or soldiers about it shuts itself in its compound and takes damage instead.
/// Its attachment makes it an archaeologist, who gathers lamps, or a field operative, who works against plagues.
class Expert : public TravelToken {
    ENG_SCRIPT(Expert, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/Expert";

    /// A project the expert started and follows.
    struct ExpertAction {
        std::shared_ptr<LocalZoneAction> action;
        ZoneController* actionZone = nullptr;
    };
    /// What one start attempt found: (found by trying hard, failed, the started project).
    struct ActionResult {
        bool foundByTryingHard = false;
        bool failed = false;
        std::shared_ptr<LocalZoneAction> action;
    };

    void Reflect(eng::Fields& f) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    std::optional<float> HandleFill() const override { return squareFillShown ? squareFill : pentagonFill; }
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnMove(WorldSimulation& global, WorldController& world, ZoneController* from, ZoneController* to) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnHoverBegin() override;
    MinimapToken::TokenType GetMinimapTokenType() const override;
    MinimapToken::Status GetMinimapTokenStatus() const override;
    Partisan party() const override { return Partisan::Expert; }
    void ProgressFillCompleted() override;
    void EvaluateZoneTravel(ZoneController& target, const TravelRoute& route) override;

    ActionResult ExecuteAction(ZoneController& at, bool tryHard, bool extraAction);
    void SetFortMode(bool on);
    /// Counts the expert next to each land neighbour of `subject` (gain) or stops counting it.
    void ApplySupport(ZoneController& subject, bool gainSupport);
    void CancelAllActions();
    void UpdateVisuals();

    bool IsArchaeologist() const { return attachment == AttachmentType::Archaeologist; }
    bool IsFieldOperative() const { return attachment == AttachmentType::FieldOperative; }

    int32_t action_capacity = 1;
    std::vector<ExpertAction> actions;
    int32_t num_actions_completed = 0;
    bool fortMode = false;
    bool isSupporting = false;
    /// The look: which fill shows, what it shows, the state icon and whether the status pulses.
    bool squareFillShown = false;
    bool pentagonFillShown = true;
    float squareFill = 1.0f;
    float pentagonFill = 1.0f;
    std::string generalStatus = "none";
    bool generalStatusShown = false;
    bool statusPulsing = false;
    float backgroundAlpha = 1.0f;
    std::string look = "normal"; ///< "normal" or "upgraded" (the compound).
    int32_t attentionBounces = 0;
    float flyingTextValue = 0.0f; ///< The money shown after paying for a project.

private:
    /// Sets (arrived) or clears (left, destroyed) the zone's flags of this expert's form.
    void MarkZone(ZoneController& at, bool present) const;
    void Sound(const std::string& sound, float volume) const;
    void Trigger(const std::string& name, ZoneController* at) const;
    void StepWork(WorldSimulation& global, ZoneController& at);
    void StepLamp(ZoneController& at);
};

} // namespace korvun::game
