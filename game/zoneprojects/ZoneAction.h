#pragma once

#include "customscenarios/ZoneActionVariables.h"

#include "foundation/data/Serializable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvun::game {
class WorldController;
class ZoneController;
} // namespace korvun::game

namespace korvun::game::projects {

class LocalActions;
class ZoneActions;

/// One zone project of the catalogue: a sheet row and its place, which is also its bit in every zone's sets.
class ZoneAction : public com::korvunworks::foundation::ZoneActionVariables, public korvun::engine::Serializable {
public:
    int32_t index = 0;

    std::string ToString() const { return ident; }

    /// What one pass of the project over every zone learns once, since no zone changes it: the projects its
    /// rules name and whether its initiatives are applied; and the zones' tag matches kept from earlier turns.
    struct ZonePass {
        bool resolved = false;
        std::span<const ZoneAction* const> prohibited; ///< As actions_prohibited; none where no project has the ident.
        std::span<const ZoneAction* const> required; ///< As actions_required.
        /// The pass's own lookups, where the catalogue keeps none for the project.
        std::vector<const ZoneAction*> lookedUp;
        /// Every name of the rules is a project's.
        bool allNamed = true;
        std::optional<bool> initiativesApplied;
        std::span<int8_t> tagMatches; ///< By zone index: 1 matches, 0 not, -1 not known yet; empty keeps none.
        /// By zone index: kHeld where the zone holds the project's action family, kRunning where a project of
        /// the family is under construction there; empty asks the zone's set and its running projects.
        std::span<const uint8_t> familyHeld;
        static constexpr uint8_t kHeld = 1;
        static constexpr uint8_t kRunning = 2;
        /// The zones come from the pass's open zones: none has insurgents in it.
        bool zonesOpen = false;
        /// The card's kept flag, read false, that refused the project everywhere, every flag before it kept as well;
        /// none where anything else refused it.
        const bool* refusingFlag = nullptr;
    };

    /// Whether the project may be built in the zone now; the flags drop groups of checks (the card's
    /// initiatives, the government's reach, everything but the zone's tags). A pass over the zones answers
    /// the same, with the same warnings, and looks the project's names up once.
    bool IsApplicable(const ZoneActions& owner, const ZoneController& zone, bool ignore_tech_dependencies,
        bool ignore_gov_reach, bool tags_only, bool always_check_intel_and_family, ZonePass* pass = nullptr) const;
    /// A zone builds one project of an action family (or one instance of a project without one) at a time.
    bool MeetsFamilyConditions(const ZoneActions& owner, const ZoneController& zone) const;
    /// The same, for the zone's project record already at hand.
    bool NoneOfFamilyRunning(const LocalActions& local) const;
    /// Only the zone's tags and core type.
    bool MatchesTags(const ZoneController& zone) const;
    /// Whether every initiative the project needs is applied on the card (a missing one is logged once).
    bool InitiativesApplied(const ZoneActions& owner) const;
    /// Whether a pass would refuse the project in every zone without a word: it is disabled, has no starts left,
    /// or an initiative it needs is not applied while every name it uses exists. False where a zone might take it
    /// or a pass would warn, so the pass then runs as it always does.
    bool RefusedEverywhereQuietly(const ZoneActions& owner, ZonePass& pass) const;
    /// {name} and {zone} of the headlines.
    std::map<std::string, std::string> GetLocalisationSymbols(const ZoneController* zone) const;

    /// Completes (+1) or undoes (-1) the project in the zone: its priority progress, the zone's project sets and
    /// every additive zone and region amount, so an undo takes back exactly what the completion gave.
    void Apply(ZoneActions& owner, ZoneController& zone, int32_t dir);
    /// The notification, insurgent losses and news of a destroyed project.
    void ActionDestroyed(ZoneActions& owner, ZoneController& zone) const;

    /// The remaining region-wide starts (from save version 10 on).
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

private:
    /// Takes the projects the rules name from the catalogue's kept lookups, or looks them up once a pass.
    void ResolveNames(const ZoneActions& owner, ZonePass& pass) const
    {
        if (pass.resolved) return;
        pass.resolved = true;
        // Most projects name none: every project is asked once a turn.
        if (!actions_prohibited.empty() || !actions_required.empty()) LookUpNames(owner, pass);
    }
    void LookUpNames(const ZoneActions& owner, ZonePass& pass) const;
    /// Whether the `i`th required initiative is applied, from the owner's kept flags (as `AppliedFlagsOf` gave them).
    std::optional<bool> RequiredApplied(const ZoneActions& owner, std::span<const bool* const> flags, size_t i) const;
};

} // namespace korvun::game::projects
