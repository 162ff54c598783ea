#pragma once

#include "game/world/SimulationInterfaces.h"

#include "foundation/core/DynBitSet.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/VeskoDate.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/Serializable.h"

#include "eng/core/Fields.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

/// A month of the news calendar; `None` fits every month of its year.
enum class NewsMonth : int32_t {
    January = 0,
    February = 1,
    March = 2,
    April = 3,
    May = 4,
    June = 5,
    July = 6,
    August = 7,
    September = 8,
    October = 9,
    November = 10,
    December = 11,
    None = 12,
};
ENG_ENUM(NewsMonth, "Month", { "January", 0 }, { "February", 1 }, { "March", 2 }, { "April", 3 }, { "May", 4 },
    { "June", 5 }, { "July", 6 }, { "August", 7 }, { "September", 8 }, { "October", 9 }, { "November", 10 },
    { "December", 11 }, { "None", 12 })

/// The world-news headlines of the game's calendar, read from their sheet and grouped by year, offered for a
/// date as a weighted random choice; the set of headlines already used is saved.
class NewsSystem : public ISimulateQ3, public ISimulationSetup, public korvun::engine::Serializable {
public:
    static constexpr std::string_view kSheet = "generated/Non-Game News Items - Game File - export";

    struct Headline : public korvun::engine::IExcelCreatable {
        Headline();
        void Reflect(eng::Fields& f);
        void PostCSVLoad(korvun::engine::CSVContainer&, int) override { }

        int32_t uniqueid; ///< 1 for the first headline made in the running program, then 2, 3, ...
        std::string title;
        float probability = 1.0f;
        int16_t year = -1;
        NewsMonth month = NewsMonth::None;
    };
    struct AnnualNews {
        std::vector<std::unique_ptr<Headline>> headlines; ///< In sheet order.
    };

    void Setup(WorldSimulation& region, WorldController& world, LoadPhase phase) override;
    void SimulateQ3(WorldSimulation&, WorldController&) override { }
    /// Every row with a title becomes a headline; a row without one is skipped with a warning naming it.
    void InitWithSheet(std::string_view sheet);
    void AddHeadline(std::unique_ptr<Headline> headline);
    /// The headlines of the date's year and month (or of any month of that year), weighted by probability.
    korvun::engine::RandomPicker<const Headline*> GetApplicableHeadlines(const korvun::engine::VeskoDate& date) const;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    std::map<int16_t, AnnualNews> byyear;
    korvun::engine::DynBitSet choosen; ///< Headlines already used, by ordinal.
    int32_t numHeadlines = 0;
    int32_t numHeadlinesThisMonth = 0;
};

/// A news line shown to the player: its title, priority (0 low .. 3 real) and game turn.
struct NewsEntry : public korvun::engine::Serializable {
    /// How much a line matters: the ticker shows the higher first, the news page colours its rows by it.
    enum Priority : int32_t { Low = 0, Medium = 1, High = 2, Real = 3 };

    NewsEntry() = default;
    NewsEntry(std::string entry_title, int32_t entry_priority, int32_t turn)
        : title(std::move(entry_title))
        , priority(entry_priority)
        , gameturn(turn)
    {
    }
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    std::string title;
    int32_t priority = 0;
    int32_t gameturn = 0;
};

/// The news lines of one zone, kept in the zone's chapter.
class LocalNews : public korvun::engine::Serializable {
public:
    void Add(std::string headline, int32_t priority, int32_t gameturn);
    void Add(NewsEntry entry);
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    std::vector<NewsEntry> newsItems;
};

} // namespace korvun::game
