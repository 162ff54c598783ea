/*
 * Checks how scenario cards sort, what they show and who owns them. The sort tests build cards
 * with Card, pass them to a static sort and compare the result, mostly through TitlesOf, which
 * also marks bundles that are not cards. Two more tests build a card from plain values and from a
 * shared MetaVariables record and read both through the same getters. The last one follows Init,
 * which gives a card a bundle pointing back at itself.
 */
#include "customscenarios/attributes/ScenarioAttribute.h"

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {
namespace {

AttributeBundle Card(std::string title, int64_t created = 0, int64_t updated = 0)
{
    return AttributeBundle(std::make_shared<ScenarioAttribute>(std::move(title), "", "", created, updated, ""));
}

/// The title of each card, "-" for a bundle that is not one.
std::vector<std::string> TitlesOf(const std::vector<AttributeBundle>& bundles)
{
    std::vector<std::string> titles;
    for (const AttributeBundle& bundle : bundles) {
        // The cast gives null both for another kind of meta and for a bundle whose meta is null,
        // so both read as "-".
        const auto* card = dynamic_cast<const ScenarioAttribute*>(bundle.meta.get());
        titles.push_back(card ? card->scenarioTitle() : "-");
    }
    return titles;
}

TEST(ScenarioAttributeTest, SortByNameReadsTitlesAsAPersonWouldWithOtherBundlesFirst)
{
    const std::vector<AttributeBundle> bundles { Card("b"), Card("A"), AttributeBundle::CreateDivider(), Card("c") };
    const std::vector<std::string> expected { "-", "A", "b", "c" };
    EXPECT_EQ(TitlesOf(ScenarioAttribute::SortByName(bundles)), expected);
    EXPECT_EQ(TitlesOf(ScenarioAttribute::SortByName(bundles, std::locale::classic())), expected);
    EXPECT_EQ(TitlesOf(bundles), (std::vector<std::string> { "b", "A", "-", "c" })) << "a new list each time";
}

TEST(ScenarioAttributeTest, SortByNameKeepsEqualTitlesInOrder)
{
    // The created numbers tell the equal titles apart: Other has 0 and sorts first, then 1, 2, 3
    // must keep their input order, which an unstable sort could break.
    std::vector<AttributeBundle> bundles { Card("Same", 1), Card("Other"), Card("Same", 2), Card("Same", 3) };
    const std::vector<AttributeBundle> sorted = ScenarioAttribute::SortByName(bundles);
    std::vector<int64_t> created;
    for (const AttributeBundle& bundle : sorted)
        created.push_back(dynamic_cast<const ScenarioAttribute&>(*bundle.meta).scenarioDateCreated());
    EXPECT_EQ(created, (std::vector<int64_t> { 0, 1, 2, 3 }));
}

TEST(ScenarioAttributeTest, DateSortsPutTheNewestFirstAndOtherBundlesLast)
{
    // By creation, 30 and 20 lead, then old and tie share 10 and stay in input order. By last
    // save, old and mid share 300 and old stays first. The header moves from front to back.
    const std::vector<AttributeBundle> bundles { AttributeBundle::CreateHeader("Mine"), Card("old", 10, 300),
        Card("new", 30, 100), Card("tie", 10, 200), Card("mid", 20, 300) };
    EXPECT_EQ(TitlesOf(ScenarioAttribute::SortByCreationDate(bundles)),
        (std::vector<std::string> { "new", "mid", "old", "tie", "-" }));
    EXPECT_EQ(TitlesOf(ScenarioAttribute::SortByDateLastSaved(bundles)),
        (std::vector<std::string> { "old", "mid", "tie", "new", "-" }));
}

TEST(ScenarioAttributeTest, AServerCardShowsItsCopies)
{
    const ScenarioAttribute card("Dust", "Dry land", "preview.png", 11, 22, "abc123");
    EXPECT_EQ(card.widgetType, WidgetType::Scenario);
    EXPECT_FALSE(card.doLocalise);
    EXPECT_EQ(card.variableLevel, VariableLevel::Recommended);
    EXPECT_EQ(card.scenarioTitle(), "Dust");
    EXPECT_EQ(card.description, "Dry land");
    EXPECT_EQ(card.scenarioPreview(), "preview.png");
    EXPECT_EQ(card.scenarioDateCreated(), 11);
    EXPECT_EQ(card.scenarioDateUpdated(), 22);
    EXPECT_TRUE(card.isRemoteScenario());
    EXPECT_FALSE(card.isLocalScenario());
    EXPECT_TRUE(card.isPublished());
    EXPECT_EQ(card.publishState, ScenarioAttribute::PublishState::Unpublished);
    // Init has not run here, so no handler was given; the click must still return, as an exception
    // would fail the test.
    card.onClick();
}

TEST(ScenarioAttributeTest, AnOwnScenarioShowsItsMetaRecordAsItIsNow)
{
    auto meta = std::make_shared<MetaVariables>("folder");
    meta->title = "Harvest";
    meta->description = "Bring in the grain.";
    meta->preview = "harvest.png";
    meta->ticksCreated = 5;
    meta->ticksLastSaved = 9;
    const ScenarioAttribute card(meta);
    EXPECT_TRUE(card.isLocalScenario());
    EXPECT_FALSE(card.isPublished());
    EXPECT_EQ(card.description, "Bring in the grain.");
    // The getters read the shared record when called, so a change made after the card was built
    // shows: last saved goes from 9 to 12.
    meta->title = "Harvest II";
    meta->ticksLastSaved = 12;
    EXPECT_EQ(card.scenarioTitle(), "Harvest II");
    EXPECT_EQ(card.scenarioPreview(), "harvest.png");
    EXPECT_EQ(card.scenarioDateCreated(), 5);
    EXPECT_EQ(card.scenarioDateUpdated(), 12);
}

TEST(ScenarioAttributeTest, InitBindsTheBundleWithoutACycle)
{
    auto card = std::make_shared<ScenarioAttribute>("Dust", "", "", 0, 0, "");
    const std::weak_ptr<ScenarioAttribute> watch = card;
    int clicks = 0;
    {
        const AttributeBundle bundle(card);
        card->Init(bundle, [&] { ++clicks; });
    }
    ASSERT_TRUE(card->bundle.has_value());
    // Card and bundle point at each other; an owning pointer here would keep the count above zero
    // after the reset below.
    EXPECT_EQ(card->bundle->meta.get(), card.get());
    card->onClick();
    EXPECT_EQ(clicks, 1);
    card.reset();
    EXPECT_TRUE(watch.expired()) << "the card's own bundle must not keep the card alive";
}

} // namespace
} // namespace com::korvunworks::foundation
