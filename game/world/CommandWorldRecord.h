#pragma once

#include "game/world/SystemRecord.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string_view>

namespace korvun::game {

class WorldController;

/// The chapter "CommandWorld": the count of improvements of the command centre's scene. The scene writes it with
/// its own count; a game without the scene writes the count the world keeps, so the scene of a window game that
/// loads it grows to the same levels.
class CommandWorldRecord final : public SystemRecord {
public:
    int32_t progress = 0;

    bool Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    bool Empty() const override { return progress == 0; }
    std::string_view Chapter() const override { return "CommandWorld"; }
    /// Reads the chapter when the saved game holds it (games saved before it did not): whether it was read.
    bool SerializeIfSaved(korvun::engine::Context& context, korvun::engine::Phase phase);
};

/// The world's count of applied initiatives that grow the command centre, on the world's object: the rules raise
/// each improvement here and the command window's scene hears it; a game without the scene saves the count.
class CommandCentreCount final : public eng::Script {
    ENG_SCRIPT(CommandCentreCount, 0)

public:
    /// The world's count, made when first asked for.
    static CommandCentreCount& Of(WorldController& world);

    int32_t Progress() const { return m_record.progress; }
    /// An initiative was applied: the count grows and the scene hears it.
    void Improve();
    /// The count read from a saved game, or written in the scene's place.
    CommandWorldRecord& Record() { return m_record; }

    eng::Event<> improved;

private:
    CommandWorldRecord m_record;
};

/// The record of a world whose game screen is absent, written in the screen's place.
void SerializeCommandCentreWithoutScreen(
    WorldController& world, korvun::engine::Context& context, korvun::engine::Phase phase);

} // namespace korvun::game
