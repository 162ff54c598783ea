/*
 * Lets a record stand in for a system that is absent, and on loading warns about content that
 * nothing here will keep.
 */
#include "game/world/SystemRecord.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"
#include "foundation/data/LoadContext.h"

#include <string>

namespace korvun::game {

using korvun::engine::Phase;

void SerializeWithoutSystem(SystemRecord& record, korvun::engine::Context& context, Phase phase)
{
    const bool whole = record.Serialize(context, phase);
    if (phase != Phase::Loading || (whole && record.Empty())) return;
    korvun::engine::Log::Warning("The saved game's chapter '{0}' holds state this game does not keep; it is skipped.",
        std::string(record.Chapter()));
    // A true result means the record read its entries itself, so only a refused read leaves a
    // remainder to skip.
    if (whole) return;
    if (auto* load = dynamic_cast<korvun::engine::LoadContext*>(&context)) load->SkipRestOfChapter();
}

} // namespace korvun::game
