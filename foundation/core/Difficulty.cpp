/*
 * Turns a difficulty number into its English name through one switch; NeverWonGame has no case, so
 * -1 takes the "unknown-" default.
 */
#include "foundation/core/Difficulty.h"

#include "foundation/core/Format.h"

namespace korvun::engine {

std::string Difficulty::ByName(int32_t difficulty)
{
    switch (difficulty) {
    case Casual:
        return "Casual";
    case Normal:
        return "Normal";
    case Brutal:
        return "Brutal";
    case MegaBrutal:
        return "Mega Brutal";
    default:
        return Format("unknown-{0}", difficulty);
    }
}

} // namespace korvun::engine
