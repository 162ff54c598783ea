/*
 * Files a sheet's headlines by year, offers those fitting a date as a weighted choice, and saves
 * and loads the used-headline set and a zone's news lines. Rows go through `InitWithSheet` to
 * `AddHeadline`; `GetApplicableHeadlines` then searches only the date's year. The headlines are
 * not part of the save, so setup has to read the sheet before a date can find one.
 */
#include "game/world/NewsSystem.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/Context.h"

namespace korvun::game {

using korvun::engine::Log;

namespace {

/// The per-kind ordinal of headlines: it counts on over every game of the running program.
int32_t NextHeadlineOrdinal()
{
    static int32_t s_last = 0;
    return ++s_last;
}

} // namespace

NewsSystem::Headline::Headline()
    : uniqueid(NextHeadlineOrdinal())
{
}

void NewsSystem::Headline::Reflect(eng::Fields& f)
{
    f.Add("title", title).Column();
    f.Add("probability", probability).Column();
    f.Add("year", year).Column();
    f.Add("month", month).Column();
}

void NewsSystem::Setup(WorldSimulation&, WorldController&, LoadPhase phase)
{
    // Reading adds to the calendar without clearing it, so running it in a second phase would list
    // each headline twice.
    if (phase == LoadPhase::SpawningPrimary) InitWithSheet(kSheet);
}

void NewsSystem::InitWithSheet(std::string_view sheet_name)
{
    std::optional<korvun::engine::CSVContainer> sheet
        = korvun::engine::CSVContainer::CreateFromAsset(sheet_name, true, 0);
    if (sheet) {
        for (int row = 0; row < sheet->Count(); ++row) {
            // The ordinal is taken here, before the title check, so a skipped row uses one up: of
            // the program's first three rows, the second untitled, 1 and 3 remain.
            auto headline = std::make_unique<Headline>();
            for (const auto& error : sheet->Load(row, *headline))
                Log::Warning("News row {0} of '{1}': {2}", row, sheet_name, error.ErrorText());
            if (headline->title.empty()) {
                Log::Warning("Skipping news at CSV index {0} - it has no title.", row);
                continue;
            }
            AddHeadline(std::move(headline));
        }
    }
    Log::Debug("There are {0} headlines in the NewsSystem.", numHeadlines);
}

void NewsSystem::AddHeadline(std::unique_ptr<Headline> headline)
{
    // The year is read while `headline` still owns its object: `std::move` only casts, and
    // `push_back` takes the pointer afterwards.
    byyear[headline->year].headlines.push_back(std::move(headline));
    ++numHeadlines;
}

korvun::engine::RandomPicker<const NewsSystem::Headline*> NewsSystem::GetApplicableHeadlines(
    const korvun::engine::VeskoDate& date) const
{
    korvun::engine::RandomPicker<const Headline*> picker(korvun::engine::Rand::Default());
    const auto year = byyear.find(static_cast<int16_t>(date.year));
    if (year == byyear.end()) return picker;
    // Months compare as plain numbers: a `date.month` of 2 matches March. The picker gets bare
    // pointers, which `byyear` must outlive.
    for (const std::unique_ptr<Headline>& headline : year->second.headlines)
        if (headline->month == NewsMonth::None || static_cast<int32_t>(headline->month) == date.month)
            picker.Add(headline.get(), headline->probability);
    return picker;
}

void NewsSystem::Serialize(korvun::engine::Context& context, korvun::engine::Phase)
{
    // Both directions must agree on this condition, or the data after it would be read from the
    // wrong place.
    if (context.version >= korvun::engine::SerializationVersion::V4) context.Serialize(choosen);
}

void NewsEntry::Serialize(korvun::engine::Context& context, korvun::engine::Phase)
{
    context.Serialize(title);
    context.Serialize(priority);
    context.Serialize(gameturn);
}

void LocalNews::Add(std::string headline, int32_t priority, int32_t gameturn)
{
    newsItems.emplace_back(std::move(headline), priority, gameturn);
}

void LocalNews::Add(NewsEntry entry)
{
    newsItems.push_back(std::move(entry));
}

void LocalNews::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    auto count = static_cast<int32_t>(newsItems.size());
    context.Serialize(count);
    // Checked before the list is cleared, so a bad count leaves the old entries standing.
    if (count < 0) throw korvun::engine::DataFormatError("a zone's news holds a negative number of entries");
    if (phase == korvun::engine::Phase::Loading) {
        newsItems.clear();
        for (int32_t i = 0; i < count; ++i) {
            NewsEntry entry;
            entry.Serialize(context, phase);
            newsItems.push_back(std::move(entry));
        }
        return;
    }
    for (NewsEntry& entry : newsItems)
        entry.Serialize(context, phase);
}

} // namespace korvun::game
