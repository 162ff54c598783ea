#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace eng {
class Fields;
}

namespace korvun::game {

class Population;
class ZoneController;

/// The kinds of person a population group holds.
enum class PopulationType : int32_t {
    Unknown = 0,
    GovSupporter = 1,
    NeutralSupporter = 2,
    RebelSupporter = 3,
};

/// The bookkeeping of population flows between groups: every move between two groups carries its fraction of
/// a person over to the next move between the same pair, so fractional flows add up to whole persons.
class PopulationPipes {
public:
    explicit PopulationPipes(int32_t capacity = 0)
        : m_capacity(capacity)
    {
    }
    float& Fraction(const Population& from, const Population& to) { return m_fractions[{ &from, &to }]; }
    int32_t Capacity() const { return m_capacity; }
    /// Population events recorded so far (additions and moves).
    int64_t Events() const { return m_events; }
    void RecordEvent() { ++m_events; }

private:
    int32_t m_capacity = 0;
    int64_t m_events = 0;
    // Keyed by the two groups: only the pair's own carry is ever read, so the key order is never observable.
    std::map<std::pair<const Population*, const Population*>, float> m_fractions;
};

/// A count of whole persons of one group in one zone, moved only through the flow bookkeeping.
class Population {
public:
    Population(PopulationPipes& population_pipes, ZoneController* owner, PopulationType population_type)
        : pipes(&population_pipes)
        , zone(owner)
        , type(population_type)
    {
    }

    void Reflect(eng::Fields& f);

    /// Adds whole persons; a result below zero is logged and held at zero.
    void Add(int32_t amount);
    /// Moves persons to the other group: the fraction carried by the pair grows by the amount, its whole
    /// part (toward zero) moves as far as persons are available, and the rest is kept. Answers the whole part
    /// that could not be moved.
    float MoveTo(Population& other, float amount);

    float operator*(float f) const { return static_cast<float>(persons) * f; }
    float operator/(float f) const { return static_cast<float>(persons) / f; }
    float operator+(float f) const { return static_cast<float>(persons) + f; }
    float operator-(float f) const { return static_cast<float>(persons) - f; }
    float operator+(const Population& other) const { return static_cast<float>(persons + other.persons); }

    int32_t persons = 0;
    PopulationPipes* pipes;
    ZoneController* zone;
    PopulationType type;
};

} // namespace korvun::game
