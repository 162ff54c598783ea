#pragma once

#include "eng/core/Math.h"

namespace korvun::game {

struct NewsEntry;

/// The text and background colours of a news line's priority, shared by the news page's rows and the zone
/// overview's project rows. A priority outside the four known ones is warned about and coloured as `Low`.
eng::Color GetTextColourForPriority(const NewsEntry& news);
eng::Color GetBackgroundColourForPriority(const NewsEntry& news);

} // namespace korvun::game
