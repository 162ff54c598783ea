/*
 * Passes a window's saved state through the context, open first and card second.
 */
#include "game/view/WindowRecord.h"

#include "foundation/data/Context.h"

namespace korvun::game {

void WindowRecord::Serialize(korvun::engine::Context& context, korvun::engine::Phase)
{
    context.Serialize(open);
    context.Serialize(card);
}

} // namespace korvun::game
