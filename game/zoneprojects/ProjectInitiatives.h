#pragma once

#include "customscenarios/TechVariables.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game::projects {

/// What the zone projects ask of the initiatives card: whether an initiative exists, is applied and on which
/// tab, and the card's counts of completed projects. The card answers once it joins the world; until then
/// every initiative is missing, so rows that need one never apply.
class ProjectInitiatives {
public:
    virtual ~ProjectInitiatives() = default;

    struct Initiative {
        bool applied = false;
        com::korvunworks::foundation::TechVariables::Tab tab {};
    };
    /// The initiative of that ident; none when the card has no such initiative.
    virtual std::optional<Initiative> Find(const std::string& ident) const = 0;
    /// The initiative's applied flag where the card keeps it, for reading in place each turn instead of asking
    /// `Find`; none when the card keeps no such flags or has no such initiative. A flag holds while `Reading`
    /// answers as it did when the flag was found.
    virtual const bool* AppliedFlagOf(const std::string& /*ident*/) const { return nullptr; }
    /// Grows each time the card reads its initiatives anew, which makes them anew.
    virtual uint32_t Reading() const { return 0; }
    /// A project of the initiative completed (+1) or was destroyed (-1) on `turn`; false when the card has no
    /// such initiative.
    virtual bool CountCompleted(const std::string& ident, int32_t dir, int32_t turn) = 0;
};

} // namespace korvun::game::projects
