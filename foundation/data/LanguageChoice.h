#pragma once

namespace korvun::engine {

/// Makes the locale's choice of language without building its texts or changing the current language: a device
/// language taken for want of a stored one is stored as the player's choice, as the locale's set-up would store
/// it. A start-up calls it while it holds its settings writes, so that a first start writes its settings once.
void StoreLanguageChoice();

} // namespace korvun::engine
