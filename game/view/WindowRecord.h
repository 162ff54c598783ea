#pragma once

#include "foundation/data/Serializable.h"

#include <cstdint>

namespace korvun::game {

/// What the saved game keeps of a window with cards: whether it is open and which card it shows (the owner
/// numbers its cards; -1 is its first). A screen without the window writes the closed record in its place.
struct WindowRecord final : public korvun::engine::Serializable {
    bool open = false;
    int32_t card = -1;

    /// Two values: open, card. Reading only checks what it reads; the owner checks the card's range.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
};

} // namespace korvun::game
