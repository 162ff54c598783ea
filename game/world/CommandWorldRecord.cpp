/*
 * Keeps the command centre's progress in a component on the world's entity and passes it through a
 * saved chapter. Improve raises the number and then tells the listeners.
 * SerializeCommandCentreWithoutScreen saves or loads that same record through
 * CommandCentreCount::Of, which adds the component if it is not there yet.
 */
#include "game/world/CommandWorldRecord.h"

#include "game/world/WorldController.h"

#include "foundation/data/Context.h"
#include "foundation/data/LoadContext.h"

#include "eng/core/Entity.h"
#include "eng/core/ExactComponent.h"

#include <string>

namespace korvun::game {

using korvun::engine::Phase;

bool CommandWorldRecord::Serialize(korvun::engine::Context& context, Phase phase)
{
    context.Chapter(Chapter());
    context.Serialize(progress);
    if (phase == Phase::Loading && progress < 0)
        throw korvun::engine::DataFormatError(
            "the command centre's record holds " + std::to_string(progress) + " improvements");
    return true;
}

bool CommandWorldRecord::SerializeIfSaved(korvun::engine::Context& context, Phase phase)
{
    // Only a LoadContext can lack the chapter; when saving, the cast gives null and the chapter is
    // written.
    if (const auto* load = dynamic_cast<const korvun::engine::LoadContext*>(&context);
        load != nullptr && !load->HasChapter(Chapter()))
        return false;
    return Serialize(context, phase);
}

CommandCentreCount& CommandCentreCount::Of(WorldController& world)
{
    eng::Entity& holder = world.GetEntity();
    if (CommandCentreCount* kept = eng::FindExact<CommandCentreCount>(holder)) return *kept;
    return holder.Add<CommandCentreCount>();
}

void CommandCentreCount::Improve()
{
    // Raised before the event, so a listener that asks for Progress gets the new count.
    ++m_record.progress;
    improved.Invoke();
}

void SerializeCommandCentreWithoutScreen(WorldController& world, korvun::engine::Context& context, Phase phase)
{
    // Without the chapter, progress keeps its value, and the return avoids skipping within a
    // chapter that was never opened.
    if (!CommandCentreCount::Of(world).Record().SerializeIfSaved(context, phase)) return;
    // A game saved with its screen holds the screen's next records in the same chapter, which are read past.
    if (auto* load = dynamic_cast<korvun::engine::LoadContext*>(&context)) load->SkipRestOfChapter();
}

} // namespace korvun::game
