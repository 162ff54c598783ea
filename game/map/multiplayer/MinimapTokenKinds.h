/*
 * Gives the minimap's token kinds and unit states the numbers that token records carry. New kinds
 * belong at the end, with an entry added to the name table, because tables are indexed by these
 * numbers and the side tests use blocks of them.
 */
#pragma once

#include <cstdint>

namespace korvun::game {

/// The icons and states of the two-player minimap.
namespace MinimapToken {
enum class TokenType : int32_t {
    None = 0,
    IntSoldier = 1,
    IntTank = 2,
    IntUrban = 3,
    IntRemote = 4,
    IntRural = 5,
    NatSoldier = 6,
    NatTank = 7,
    NatUrban = 8,
    NatRemote = 9,
    NatRural = 10,
    Airstrike = 11,
    Garrison = 12,
    ExpertFort = 13,
    Expert = 14,
    Cave = 15,
    Tunnel = 16,
    InsurgentCamp = 17,
    Stronghold = 18,
    Mines = 19,
    OpiumFarm = 20,
    Move1 = 21,
    Move2 = 22,
    HQ = 23,
    VIP = 24,
    Drone = 25,
    CaveOccupied = 26,
};
enum class Status : int32_t {
    None = 0,
    Withdrawing = 1,
    Travelling = 2,
    Fighting = 3,
    ClearingCave = 4,
    CollectingDepo = 5,
    ClearingOpium = 6,
    Mission = 7,
    Supporting = 8,
    Searching = 9,
    Building = 10,
};
} // namespace MinimapToken

} // namespace korvun::game
