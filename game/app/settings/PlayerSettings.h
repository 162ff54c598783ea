#pragma once

namespace korvun::game {

class GameSettings;

/// Where a game finds the player's settings record. The record is read when first asked for, so a game that
/// never asks never reads (nor writes) the settings file; what builds a game gives it the one to use.
class PlayerSettings {
public:
    virtual ~PlayerSettings() = default;
    /// The record, read on first use.
    virtual GameSettings& Get() = 0;
    /// Whether the record is read already; never reads it.
    virtual bool IsRead() const = 0;
};

} // namespace korvun::game
