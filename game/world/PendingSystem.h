#pragma once

#include "game/world/SimulationInterfaces.h"

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace korvun::game {

/// A world system whose own subsystem is not built yet, registered with the turn clock where the world's
/// order needs it: it takes part in its quarter (and in the staged set-up when it has one) and does
/// nothing there. Its own subsystem replaces it. `kind` names the system it stands for.
class PendingSystem : public virtual ISimulate {
public:
    explicit PendingSystem(std::string system_kind)
        : kind(std::move(system_kind))
    {
    }
    std::string kind;
    int32_t steps = 0; ///< Quarter steps run.
    int32_t setups = 0;
    /// Told of each quarter step (a trace of the running order).
    std::function<void(const PendingSystem&)> onStep;
    /// The built system that now runs in this place of the order, in the stand-in's quarter.
    ISimulate* takenOverBy = nullptr;
    /// Its staged set-up, for a stand-in that takes part in the set-up.
    ISimulationSetup* setupTakenOverBy = nullptr;
    /// The set-up phases this place has run, so a system that takes it over late catches up in order.
    std::vector<LoadPhase> phasesRun;

    /// The built system as its own class, cast once each time `takenOverBy` changes: the systems' own look-ups
    /// ask for it many times a turn.
    template <typename System> System* BuiltAs() const
    {
        if (m_castFrom != takenOverBy || m_castType != &typeid(System)) {
            m_castFrom = takenOverBy;
            m_castType = &typeid(System);
            m_castAs = dynamic_cast<System*>(takenOverBy);
        }
        return static_cast<System*>(m_castAs);
    }

protected:
    void Stepped()
    {
        ++steps;
        if (onStep) onStep(*this);
    }

    /// The built system as its quarter's interface, cast once each time `takenOverBy` changes: the quarter runs
    /// it every turn.
    template <typename Quarter> struct TypedTakeOver {
        const ISimulate* from = nullptr;
        Quarter* as = nullptr;
    };
    template <typename Quarter> Quarter* Built(TypedTakeOver<Quarter>& kept) const
    {
        if (kept.from != takenOverBy) {
            kept.from = takenOverBy;
            kept.as = dynamic_cast<Quarter*>(takenOverBy);
        }
        return kept.as;
    }

private:
    mutable const ISimulate* m_castFrom = nullptr;
    mutable const std::type_info* m_castType = nullptr;
    mutable void* m_castAs = nullptr;
};

template <int Quarter, bool TakesSetup> class PendingSystemOf;

#define KORVUN_PENDING_QUARTER(q)                                                                                      \
    template <> class PendingSystemOf<q, false> : public PendingSystem, public ISimulateQ##q {                         \
    public:                                                                                                            \
        using PendingSystem::PendingSystem;                                                                            \
        void SimulateQ##q(WorldSimulation& g, WorldController& w) override                                             \
        {                                                                                                              \
            Stepped();                                                                                                 \
            if (auto* built = Built(m_built)) built->SimulateQ##q(g, w);                                               \
        }                                                                                                              \
                                                                                                                       \
    private:                                                                                                           \
        TypedTakeOver<ISimulateQ##q> m_built;                                                                          \
    };                                                                                                                 \
    template <> class PendingSystemOf<q, true> : public PendingSystem, public ISimulateQ##q, public ISimulationSetup { \
    public:                                                                                                            \
        using PendingSystem::PendingSystem;                                                                            \
        void SimulateQ##q(WorldSimulation& g, WorldController& w) override                                             \
        {                                                                                                              \
            Stepped();                                                                                                 \
            if (auto* built = Built(m_built)) built->SimulateQ##q(g, w);                                               \
        }                                                                                                              \
        void Setup(WorldSimulation& g, WorldController& w, LoadPhase phase) override                                   \
        {                                                                                                              \
            ++setups;                                                                                                  \
            phasesRun.push_back(phase);                                                                                \
            if (setupTakenOverBy != nullptr) setupTakenOverBy->Setup(g, w, phase);                                     \
        }                                                                                                              \
                                                                                                                       \
    private:                                                                                                           \
        TypedTakeOver<ISimulateQ##q> m_built;                                                                          \
    };

KORVUN_PENDING_QUARTER(0)
KORVUN_PENDING_QUARTER(1)
KORVUN_PENDING_QUARTER(2)
KORVUN_PENDING_QUARTER(3)

#undef KORVUN_PENDING_QUARTER

} // namespace korvun::game
