#pragma once

#include "game/world/SimulationInterfaces.h"

#include "foundation/core/DynBitSet.h"
#include "foundation/data/Serializable.h"

#include "eng/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

class WorldController;

/// The history of per-turn snapshots of the zones and of initiative changes that a saved game brought, kept and
/// saved again with the world, and read by the zone overview's graph. A running game adds nothing to it.
class ReplaySystem : public ISimulateQ3, public korvun::engine::Serializable {
public:
    enum class RecordType : int32_t { Turn = 0, Initiative = 1 };

    struct Record {
        Record(RecordType record_type, int32_t turn)
            : type(record_type)
            , gameturn(turn)
        {
        }
        virtual ~Record() = default;
        /// The record's own values after its type and turn.
        virtual void SerializeRecord(korvun::engine::Context& context) = 0;

        RecordType type;
        int32_t gameturn;
    };

    /// One snapshot of every zone, arrays in the world's zone order.
    struct GameTurn : Record {
        explicit GameTurn(int32_t turn)
            : Record(RecordType::Turn, turn)
        {
        }
        /// Reads the zones of the world as they stand.
        GameTurn(int32_t turn, const WorldController& world);
        void SerializeRecord(korvun::engine::Context& context) override;

        std::vector<float> stability;
        std::vector<float> modified_gov_perception;
        std::vector<int32_t> gov_supporter;
        std::vector<int32_t> neutral_supporter;
        std::vector<int32_t> hostile_supporter;
        std::vector<int16_t> rebels;
        std::vector<float> intel;
        /// Per zone: bit 0 stable, 1 insurgent controlled, 2 soldiers present, 3 insurgent base, 4 an airstrike.
        std::vector<int32_t> bits;
        std::vector<korvun::engine::DynBitSet> actionsCompleted;
        float money = 0.0f;
    };

    struct Initiative : Record {
        explicit Initiative(int32_t turn)
            : Record(RecordType::Initiative, turn)
        {
        }
        /// An initiative applied (`applied`) or removed at that turn.
        Initiative(int32_t turn, std::string ident, bool applied)
            : Record(RecordType::Initiative, turn)
            , tech(std::move(ident))
            , dir(applied)
        {
        }
        void SerializeRecord(korvun::engine::Context& context) override;

        std::string tech;
        bool dir = false; ///< Applied or removed; not saved.
    };

    explicit ReplaySystem(WorldController& world_controller);

    /// New records are not kept: the history holds what a saved game brought. Each record handed over is still
    /// announced, so whoever watches a running game sees what it would have kept.
    void AddRecord(std::unique_ptr<Record> record);
    void SimulateQ3(WorldSimulation&, WorldController&) override { }
    /// An empty record of that type and turn; none, with an error, for an unknown type.
    static std::unique_ptr<Record> CreateInstance(int32_t type, int32_t gameturn);
    /// The getter over the newest `maxRows` turn snapshots, oldest first.
    std::vector<float> GetTurnData(int32_t maxRows, const std::function<float(const GameTurn&)>& getter) const;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    /// Raised with every record handed to `AddRecord`, before it is dropped.
    eng::Event<const Record&> RecordHanded;

    WorldController& world;
    std::vector<std::unique_ptr<Record>> history;
    std::vector<GameTurn*> gameturnHistory;
    int32_t lastRecordingGameturn = -1;
};

} // namespace korvun::game
