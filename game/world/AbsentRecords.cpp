#include "game/world/AbsentRecords.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/Serializable.h"

#include <array>
#include <initializer_list>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::LoadContext;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

/// Counts of entries that an absent system never has: zero when saving, and whether they are zero when loading.
bool NoEntries(Context& context, std::initializer_list<int32_t*> counts)
{
    // Saving writes the 0 set here, while loading replaces it with the stored number. Stored
    // counts of 0, 3, 0 stop at the 3, and the last one is not read.
    for (int32_t* count : counts) {
        *count = 0;
        context.Serialize(*count);
        if (*count != 0) return false;
    }
    return true;
}

/// The values of each empty record in order; each answers false as soon as a value read shows content.
bool EmptyMissions(Context& c)
{
    int32_t kinds = 0;
    // Below V12 no count is read and the answer is false, which on loading sends the whole chapter
    // to be skipped.
    return c.version >= SerializationVersion::V12 && NoEntries(c, { &kinds });
}

bool EmptyInitiativesCard(Context& c)
{
    int32_t evolved = 0, devolved = 0, groups = 0;
    if (!NoEntries(c, { &evolved, &devolved, &groups })) return false;
    if (c.version <= SerializationVersion::V3) return false;
    int32_t shuffleSeed = -1;
    c.Serialize(shuffleSeed);
    // A card is laid out in four tabs even before any initiative is dealt.
    int32_t tabs = 4;
    // Loading replaces the 4 with the stored number, so the loop follows the file; saving writes
    // four pairs of zeros.
    c.Serialize(tabs);
    for (int32_t i = 0; i < tabs; ++i) {
        int32_t tabEvolved = 0, tabDevolved = 0;
        if (!NoEntries(c, { &tabEvolved, &tabDevolved })) return false;
    }
    int32_t initiatives = 0, history = 0;
    if (!NoEntries(c, { &initiatives })) return false;
    // Saving writes the history count whatever the version, but loading expects it only from V7
    // on: a V5 record ends after the initiatives.
    if (c.phase == Phase::Saving || c.version >= SerializationVersion::V7)
        if (!NoEntries(c, { &history })) return false;
    int32_t categories = 0;
    return c.version < SerializationVersion::V13 || NoEntries(c, { &categories });
}

bool EmptySoundMachine(Context& c)
{
    int32_t turnsToWait = 0;
    // The wait and the string after it are read only to keep the position; the count of sounds
    // alone decides whether the record is empty.
    c.Serialize(turnsToWait);
    std::string previous = "_";
    c.Serialize(previous);
    int32_t sounds = 0;
    return NoEntries(c, { &sounds });
}

bool EmptyAnimationMachine(Context& c)
{
    int32_t entries = 0;
    return NoEntries(c, { &entries });
}

bool EmptyEvents(Context& c)
{
    int32_t turnsSinceLastEvent = 0;
    c.Serialize(turnsSinceLastEvent);
    int32_t active = 0, pending = 0;
    if (!NoEntries(c, { &active, &pending })) return false;
    int32_t fired = 0;
    if (c.version >= SerializationVersion::V3) c.Serialize(fired);
    int32_t triggers = 0;
    return NoEntries(c, { &triggers });
}

bool EmptyDecisions(Context& c)
{
    int32_t active = 0, pending = 0;
    if (!NoEntries(c, { &active, &pending })) return false;
    bool blockDecisions = false;
    c.Serialize(blockDecisions);
    // These two values are passed over below V3, so that the engaged count is read from its right
    // place.
    if (c.version >= SerializationVersion::V3) {
        int32_t made = 0, mutexes = 0;
        c.Serialize(made);
        if (!NoEntries(c, { &mutexes })) return false;
    }
    int32_t engaged = 0;
    return NoEntries(c, { &engaged });
}

struct EmptyRecord {
    std::string_view chapter;
    bool (*body)(Context&);
};

/// One entry a system: its chapter and its layout when it holds nothing.
constexpr std::array<EmptyRecord, 6> kEmptyRecords { {
    { "missions", &EmptyMissions },
    { "TechCard", &EmptyInitiativesCard },
    { "SoundMachine", &EmptySoundMachine },
    { "AnimationMachine", &EmptyAnimationMachine },
    { "GameEvents", &EmptyEvents },
    { "GameDecisions", &EmptyDecisions },
} };

} // namespace

// True means the chapter was dealt with, even if its content was skipped. False comes before the
// context is touched.
bool SerializeAbsentRecord(std::string_view chapter, Context& context, Phase phase)
{
    for (const EmptyRecord& record : kEmptyRecords) {
        if (record.chapter != chapter) continue;
        context.Chapter(chapter);
        // The body must stand first in this test, since calling it does the reading or writing;
        // its answer matters only when loading.
        if (record.body(context) || phase != Phase::Loading) return true;
        Log::Warning(
            "The saved game's chapter '{0}' holds state this game does not keep; it is skipped.", std::string(chapter));
        // The body may have stopped midway, so the remainder is passed over before the next
        // chapter is read.
        if (auto* load = dynamic_cast<LoadContext*>(&context)) load->SkipRestOfChapter();
        return true;
    }
    return false;
}

} // namespace korvun::game
