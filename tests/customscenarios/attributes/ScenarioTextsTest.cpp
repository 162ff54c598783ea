/*
 * Checks how GetAllStringValuesFor gathers the texts of scenario groups. Two small classes supply
 * the input: Reflect names the fields, Attributes gives their kinds under the same names, and
 * GetSubVariables hands over list records, whose texts follow the group's own. The template
 * argument picks the attribute kind, and a field's text is taken if it has such an attribute and
 * is not empty. The result holds either the texts or an error message.
 */
#include "customscenarios/attributes/AttributeBundleGenerator.h"

#include "customscenarios/Scenario.h"
#include "customscenarios/ScenarioVariables.h"
#include "eng/core/Fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {
namespace {

/// A list record of a group: one text.
class BriefingVariables : public ScenarioVariables {
public:
    explicit BriefingVariables(std::string text = {})
        : line(std::move(text))
    {
    }
    void Reflect(eng::Fields& fields) override { fields.Add("line", line); }
    const AttributeTable& Attributes() const override
    {
        // Built on the first call and shared by all instances, so it must not depend on the values
        // of one of them.
        static const AttributeTable s_table { { "line", { std::make_shared<StringAttribute>("Line", "", 0, 25) } } };
        return s_table;
    }
    std::string line;
};

/// A group with texts of several kinds, a number under a text attribute, and list records.
class BriefingGroup : public ScenarioVariables {
public:
    void Reflect(eng::Fields& fields) override
    {
        fields.Add("title", title);
        fields.Add("story", story);
        fields.Add("empty", empty);
        fields.Add("code", code);
        fields.Add("count", count);
        fields.Add("names", names);
    }
    const AttributeTable& Attributes() const override
    {
        // The title has a header in front of its text attribute, which must not hide the text.
        // Count has a number attribute, so its 4 stays out of the results.
        static const AttributeTable s_table {
            { "title",
                { std::make_shared<SectionHeaderAttribute>("Texts"),
                    std::make_shared<StringAttribute>("Title", "", 0, 25) } },
            { "story", { std::make_shared<LongStringAttribute>("Story", "", 0, 999) } },
            { "empty", { std::make_shared<StringAttribute>("Empty", "", 0, 25) } },
            { "code", { std::make_shared<StringAttribute>("Code", "", 0, 25) } },
            { "count", { std::make_shared<IntegerAttribute>("Count", 0, 0, 10, 0, 10) } },
            { "names", { std::make_shared<StringAttribute>("Names", "", 0, 25) } },
        };
        return s_table;
    }
    // The pointers refer into lines and own nothing: resizing lines or destroying the group leaves
    // them dangling.
    std::vector<ScenarioVariables*> GetSubVariables() override
    {
        if (failing) throw std::runtime_error("the briefing list is broken");
        std::vector<ScenarioVariables*> entries;
        for (BriefingVariables& entry : lines)
            entries.push_back(&entry);
        return entries;
    }

    std::string title = "Dawn";
    std::string story = "The river rose.";
    std::string empty;
    // This is 2^53 + 1, which a double cannot hold: read through one it would end in 992 instead
    // of 993.
    int64_t code = 9'007'199'254'740'993; ///< A number under a text attribute reads as its exact digits.
    int32_t count = 4;
    std::vector<std::string> names { "Ana", "", "Bo" };
    std::vector<BriefingVariables> lines { BriefingVariables("First"), BriefingVariables("Second") };
    bool failing = false;
};

TEST(ScenarioTextsTest, EveryNonEmptyTextOfTheKindGroupByGroupWithListRecordsAfterTheirGroup)
{
    BriefingGroup first;
    BriefingGroup second;
    second.title = "Dusk";
    // With no records in the second group, the expected list shows that First and Second come
    // before Dusk, not at the end of the whole result.
    second.lines.clear();
    const Error<std::vector<std::string>> texts = AttributeBundleGenerator().GetAllStringValuesFor<StringAttribute>(
        std::vector<ScenarioVariables*> { &first, &second });
    ASSERT_FALSE(texts.HasError()) << texts.ErrorText();
    EXPECT_EQ(texts.GetValue(),
        (std::vector<std::string> { "Dawn", "The river rose.", "9007199254740993", "Ana", "Bo", "First", "Second",
            "Dusk", "The river rose.", "9007199254740993", "Ana", "Bo" }));
}

TEST(ScenarioTextsTest, ANarrowerKindTakesOnlyItsOwnFields)
{
    BriefingGroup group;
    // A LongStringAttribute also counts as a StringAttribute, as the story in the test above
    // shows, but not the other way round.
    const Error<std::vector<std::string>> texts = AttributeBundleGenerator().GetAllStringValuesFor<LongStringAttribute>(
        std::vector<ScenarioVariables*> { &group });
    EXPECT_EQ(texts.GetValue(), (std::vector<std::string> { "The river rose." }));
}

TEST(ScenarioTextsTest, AnExceptionEndsTheWalkWithItsMessage)
{
    BriefingGroup group;
    // GetSubVariables now throws, and the call has to turn that into its error result instead of
    // letting it reach the test.
    group.failing = true;
    const Error<std::vector<std::string>> texts
        = AttributeBundleGenerator().GetAllStringValuesFor<StringAttribute>(std::vector<ScenarioVariables*> { &group });
    ASSERT_TRUE(texts.HasError());
    EXPECT_EQ(texts.ErrorText(), "the briefing list is broken");
}

TEST(ScenarioTextsTest, AWholeScenarioIncludesTheTextsOfItsListRecords)
{
    Scenario scenario;
    scenario.zone.zones.resize(3);
    scenario.zone.zones[1].real_zone_name = "Riverside";
    const Error<std::vector<std::string>> texts
        = AttributeBundleGenerator().GetAllStringValuesFor<StringAttribute>(scenario);
    ASSERT_FALSE(texts.HasError()) << texts.ErrorText();
    // One zone of three is given this name; a count of 1 shows that its record is reached and not
    // visited twice.
    EXPECT_EQ(std::count(texts.GetValue().begin(), texts.GetValue().end(), "Riverside"), 1);
}

} // namespace
} // namespace com::korvunworks::foundation
