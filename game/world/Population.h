#pragma once

#include "game/world/SimulationInterfaces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::game {

class Population;
class ZoneController;

/// The groups a population value holds. Flows of `Unknown` groups (the dead, the local police) are not booked.
enum class PopulationType : int32_t {
    Unknown = 0,
    RebelRebel = 1,
    GovSupporter = 2,
    NeutralSupporter = 3,
    RebelSupporter = 4,
    Army = 5,
};

const char* PopulationTypeName(PopulationType type);

/// Whole persons that moved between two values (or appeared in `to`, or left `from`, when the other side is
/// none), booked in the turn they moved.
struct PopulationEvent {
    const Population* from = nullptr;
    const Population* to = nullptr;
    int32_t amount = 0;

    bool Involves(PopulationType type) const;
};

/// The bookkeeping of flows between population values. Rules express flows as fractional rates per turn; each
/// pair of values shares one pipe that carries the not yet moved fraction, in either direction, so small rates
/// add up over turns and only whole persons ever move. Every whole-person flow between known groups is booked
/// until the pipes' own quarter-0 step, which starts the next turn's list.
class PopulationPipes : public ISimulateQ0 {
public:
    struct Pipe {
        float fraction = 0.0f;
    };

    /// Room for `count` values: a triangular table of count × (count − 1) / 2 pipes.
    explicit PopulationPipes(int32_t count);

    /// The next value's id; past the capacity an error is logged and the last id is handed out again.
    int32_t GenerateNextId();
    /// The pair's pipe, the same for both directions; none for a value with itself (or two sharing an id).
    inline Pipe* GetPipe(const Population& from, const Population& to);
    /// Moves whole persons through the pair's pipe; answers the whole persons due but missing at the source.
    inline float Move(Population& from, Population& to, float amount);
    /// Books a flow, unless a given side is of an `Unknown` group.
    inline void AddEvent(const Population* source, const Population* destination, int32_t amount);
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;

    int32_t Count() const { return m_count; }
    size_t PipeCount() const { return m_pipes.size(); }
    /// Every pipe, in the table's order (what a saved game keeps of the fractions under way).
    std::vector<Pipe>& Pipes() { return m_pipes; }

    std::vector<PopulationEvent> events;
    int32_t lastIndex = -1;
    /// Told of the turn's booked flows just before the step starts a new list.
    std::function<void(const std::vector<PopulationEvent>&)> onTurnBooked;

private:
    /// A move that lets a whole person through, or one that may be refused: through the pair's pipe (as found by
    /// the move); answers the whole persons that were due but missing at the source. Apart from the move's shortcut, so
    /// that a move that only keeps a fraction (most of them) sets up nothing of this.
    float Carry(Population& from, Population& to, float amount, Pipe* pipe);

    int32_t m_count = 0;
    std::vector<Pipe> m_pipes; ///< row r holds the pipes (r, 0) .. (r, r − 1)
};

/// The persons of one group in one zone, moved only through the world's pipes. It is a value the rules read
/// as a number; two values are never equal to each other, only a value to a count.
class Population {
public:
    Population(PopulationPipes& population_pipes, ZoneController* owner, PopulationType population_type);
    Population(const Population&) = delete;
    Population& operator=(const Population&) = delete;

    void Reflect(eng::Fields& f);

    /// Adds whole persons and books them as appearing (or leaving); a result below zero is logged and held at
    /// zero, booking only the persons that were there.
    void Add(int32_t amount);
    void Set(int32_t amount) { Add(amount - persons); }
    /// Moves persons to the other value through the pair's pipe; answers the whole persons that were due but
    /// missing here.
    float MoveTo(Population& other, float amount) { return pipes->Move(*this, other, amount); }
    PopulationPipes::Pipe* GetPipe(const Population& to) const { return pipes->GetPipe(*this, to); }
    std::string ToString() const;
    /// The zone's ident for messages; "(none)" for a value outside a zone.
    std::string ZoneName() const;

    explicit operator int32_t() const { return persons; }

    int32_t persons = 0;
    PopulationPipes* pipes;
    int32_t pipeid;
    PopulationType type;
    ZoneController* zone;
};

// Read by every move a zone's turn makes: kept where the moves can inline it.
inline PopulationPipes::Pipe* PopulationPipes::GetPipe(const Population& from, const Population& to)
{
    const int32_t row = std::max(from.pipeid, to.pipeid);
    const int32_t column = std::min(from.pipeid, to.pipeid);
    if (column < 0 || row == column || row >= m_count) return nullptr;
    return &m_pipes[static_cast<size_t>(row) * static_cast<size_t>(row - 1) / 2 + static_cast<size_t>(column)];
}

inline float PopulationPipes::Move(Population& from, Population& to, float amount)
{
    // Only a move within a group, or of a rate that is not a number, may be refused. Of the rest, most of a
    // zone's flows most turns leave their pipe short of a whole person (a pipe's carried fraction is never a
    // whole person, so a move of nothing always does): such a move only keeps the fraction, answered here
    // without a call (short of a whole person is what truncates to nothing). A rate that is not a number never
    // leaves a fraction short of a whole person, so it is carried, and refused, as any move that lets a whole
    // person through.
    const bool within_group = from.type == to.type && from.zone == to.zone;
    if (amount == 0.0f && !within_group) return 0.0f;
    Pipe* pipe = GetPipe(from, to);
    if (pipe != nullptr && !within_group) {
        const float carried = pipe->fraction + amount;
        if (std::fabs(carried) < 1.0f) {
            pipe->fraction = carried;
            return 0.0f;
        }
    }
    return Carry(from, to, amount, pipe);
}

inline void PopulationPipes::AddEvent(const Population* source, const Population* destination, int32_t amount)
{
    if (source != nullptr && source->type == PopulationType::Unknown) return;
    if (destination != nullptr && destination->type == PopulationType::Unknown) return;
    events.push_back({ source, destination, amount });
}

// Arithmetic on persons yields floats, so rule code can mix values and rates.
inline float operator+(const Population& p, float n)
{
    return static_cast<float>(p.persons) + n;
}
inline float operator-(const Population& p, float n)
{
    return static_cast<float>(p.persons) - n;
}
inline float operator*(const Population& p, float n)
{
    return static_cast<float>(p.persons) * n;
}
inline float operator/(const Population& p, float n)
{
    return static_cast<float>(p.persons) / n;
}
inline float operator+(float n, const Population& p)
{
    return n + static_cast<float>(p.persons);
}
inline float operator-(float n, const Population& p)
{
    return n - static_cast<float>(p.persons);
}
inline float operator*(float n, const Population& p)
{
    return n * static_cast<float>(p.persons);
}
inline float operator/(float n, const Population& p)
{
    return n / static_cast<float>(p.persons);
}
inline float operator+(const Population& p, const Population& q)
{
    return static_cast<float>(p.persons + q.persons);
}
inline float operator-(const Population& p, const Population& q)
{
    return static_cast<float>(p.persons - q.persons);
}
inline float operator*(const Population& p, const Population& q)
{
    return static_cast<float>(p.persons * q.persons);
}
inline float operator/(const Population& p, const Population& q)
{
    return static_cast<float>(p.persons) / static_cast<float>(q.persons);
}
inline bool operator==(const Population& p, int32_t n)
{
    return p.persons == n;
}
inline bool operator<(const Population& p, const Population& q)
{
    return p.persons < q.persons;
}
inline bool operator>(const Population& p, const Population& q)
{
    return p.persons > q.persons;
}
inline bool operator<=(const Population& p, const Population& q)
{
    return p.persons <= q.persons;
}
inline bool operator>=(const Population& p, const Population& q)
{
    return p.persons >= q.persons;
}
inline bool operator<(const Population& p, float n)
{
    return static_cast<float>(p.persons) < n;
}
inline bool operator>(const Population& p, float n)
{
    return static_cast<float>(p.persons) > n;
}
inline bool operator<=(const Population& p, float n)
{
    return static_cast<float>(p.persons) <= n;
}
inline bool operator>=(const Population& p, float n)
{
    return static_cast<float>(p.persons) >= n;
}
inline bool operator<(float n, const Population& p)
{
    return n < static_cast<float>(p.persons);
}
inline bool operator>(float n, const Population& p)
{
    return n > static_cast<float>(p.persons);
}
inline bool operator<=(float n, const Population& p)
{
    return n <= static_cast<float>(p.persons);
}
inline bool operator>=(float n, const Population& p)
{
    return n >= static_cast<float>(p.persons);
}

} // namespace korvun::game
