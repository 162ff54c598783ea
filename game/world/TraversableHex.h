#pragma once

#include <vector>

namespace korvun::engine {
class IRand;
} // namespace korvun::engine

namespace korvun::game {

class Hex;

/// A random hex of a zone's inside hexes that is not water (and, when asked, not on the border), drawn from
/// `rng`; after 99 refusals the next draw whatever it is. None for a zone without hexes.
Hex* RandomTraversableHex(const std::vector<Hex*>& inside, bool avoidBorder, korvun::engine::IRand& rng);

} // namespace korvun::game
