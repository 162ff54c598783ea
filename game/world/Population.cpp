#include "game/world/Population.h"

#include "foundation/core/Log.h"

#include "eng/core/Fields.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;

void Population::Reflect(eng::Fields& f)
{
    f.Add("persons", persons).Min(0);
}

void Population::Add(int32_t amount)
{
    if (static_cast<int64_t>(persons) + amount < 0) {
        Log::Warning("Population went negative after adding '{0}'. Reseted value back to zero.", amount);
        persons = 0;
    } else {
        persons += amount;
    }
    pipes->RecordEvent();
}

float Population::MoveTo(Population& other, float amount)
{
    if (!std::isfinite(amount)) {
        Log::Error("Population move of a non-finite amount '{0}' ignored.", amount);
        return 0.0f;
    }
    float& carry = pipes->Fraction(*this, other);
    carry += amount;
    const float whole = std::trunc(carry);
    carry -= whole;
    int32_t wanted = static_cast<int32_t>(whole);
    int32_t moved = wanted >= 0 ? std::min(wanted, persons) : -std::min(-wanted, other.persons);
    persons -= moved;
    other.persons += moved;
    pipes->RecordEvent();
    return static_cast<float>(wanted - moved);
}

} // namespace korvun::game
