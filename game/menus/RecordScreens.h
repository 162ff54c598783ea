#pragma once

namespace korvun::game {

struct FrontEndScreens;

/// The screens of the player's records (statistics, high scores, achievements) and the home's button to them,
/// built under the menu canvas and wired to the layout's root.
void AddRecordScreens(FrontEndScreens& screens, bool desktop);

} // namespace korvun::game
