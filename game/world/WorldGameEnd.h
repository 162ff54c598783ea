#pragma once

#include "game/campaign/ScoreCard.h"

namespace korvun::game {

class WorldController;
class WorldSimulation;
class WorldUnlocks;

/// Whether the end check may still take the world's result back: a plain loss, while its game has not ended.
bool ResultMayBeWithdrawn(const WorldController& world);
/// Whether the world's result is decided for good: a win, or a loss nothing takes back (a broken dam's), from the
/// turn it comes while the game plays on to its end, and once the game has ended.
bool ResultStands(const WorldController& world);
/// How a won region was won: "peace_deal" when the deal was signed, "control_points" when every control point
/// was held, else "stability" (the region held until it was stable). A signed deal names the win where both hold,
/// as the end card tells it.
const char* WinRoute(const WorldSimulation& region);

/// The world's share of each turn and the end of the game: the low-frame-rate warning, the region step, the
/// oil-flow check, then the win and loss countdown that ends in the results, the unlocks and the menus.
class WorldGameEnd {
public:
    WorldGameEnd(WorldController& world, WorldUnlocks& unlocks)
        : m_world(world)
        , m_unlocks(unlocks)
    {
    }

    /// The region step, then the end-of-game check.
    void TurnStep(WorldSimulation& global_state);
    /// Once per installation: a frame rate of 25 or less over the last 500 frames pauses the game and tells the
    /// player how to lighten the graphics.
    void WarnOfLowFrameRate();
    /// A win or loss makes the score card and starts its countdown; a plain loss whose cause goes away is
    /// taken back; at the countdown's end time stops and the results are recorded once. Win and loss are asked
    /// of the world, whose layout may decide them.
    void CheckGameEnd();
    bool CheckWin(bool debug);
    bool CheckLose(bool debug);
    /// What a score card made now is made of: the region's values and the kind of game.
    ScoreCard::EndValues ScoreCardValues(const WorldSimulation& global) const;

private:
    WorldController& m_world;
    WorldUnlocks& m_unlocks;
};

} // namespace korvun::game
