/*
 * Checks the way from SVG text to world-space points in its three stages: a document gives paths
 * with an id and a layer, path data gives commands with their numbers, and commands give a
 * polyline for a given size and curve quality. Parsing reports malformed input as an error value
 * with an exact text, while building points has to cope with any command list, since one can also
 * be made without the parser. Each stage is tested from a table whose failing row is named by a
 * trace.
 */
#include "foundation/view/SvgPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvun::engine::SvgPath;
using Points = std::vector<eng::Vector2>;

SvgPath PathOf(const std::string& data)
{
    const auto commands = SvgPath::ParsePathData(data);
    // A fatal assertion needs a function returning void, so this one is non-fatal and the next
    // line puts an empty list in place of a value that is not there.
    EXPECT_FALSE(commands.HasError()) << data << ": " << commands.ErrorText();
    return SvgPath("p", commands.HasError() ? std::vector<SvgPath::Command> {} : commands.GetValue(), "");
}

TEST(SvgPathTest, PathDataReadsIntoCommands)
{
    struct Case {
        const char* data;
        std::vector<SvgPath::Command> commands;
    };
    // Letters keep their case, since it tells relative from absolute. A sign ends the number
    // before it, so "l-5-5.5" reads as -5 and -5.5. Repeated groups stay in one command, as "m1 2
    // 3 4" shows, and are split up later when points are computed. Empty data is no error.
    const std::vector<Case> cases {
        { "M 0 0 L 10 0", { { u'M', { 0, 0 } }, { u'L', { 10, 0 } } } },
        { "  M0,0l-5-5.5z\n", { { u'M', { 0, 0 } }, { u'l', { -5, -5.5f } }, { u'z', {} } } },
        { "m1 2 3 4", { { u'm', { 1, 2, 3, 4 } } } },
        { "M+1.5 .5", { { u'M', { 1.5f, 0.5f } } } },
        { "M1e2 2E-1", { { u'M', { 100.0f, 0.2f } } } },
        { "M10-5", { { u'M', { 10, -5 } } } },
        { "H 3 V 4 h1 v2", { { u'H', { 3 } }, { u'V', { 4 } }, { u'h', { 1 } }, { u'v', { 2 } } } },
        { "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const auto read = SvgPath::ParsePathData(c.data);
        // Fatal, because the value read below exists only without an error.
        ASSERT_FALSE(read.HasError()) << read.ErrorText();
        EXPECT_EQ(read.GetValue(), c.commands);
    }
}

TEST(SvgPathTest, MalformedPathDataIsRefusedNamingWhereItGoesWrong)
{
    struct Case {
        const char* data;
        const char* error;
    };
    // Positions count from 1: in "M 0 0 # 1" the '#' is the seventh character. A bad number is
    // reported whole, at its first character, while a wrong count of numbers is reported at the
    // command's letter. An unknown character comes before a wrong count: the M before the
    // non-ASCII byte has a single number, yet the byte is what gets named.
    const std::vector<Case> cases {
        { "10 10 L 5 5",
            "Parsing SvgPath: found a number, but there is no command at character 1. SvgPaths must start "
            "with a character indicating the command." },
        { "M 0 0 # 1", "Parsing SvgPath: unknown character '#' at character 7" },
        { "M 0 0 L 1.2.3 4", "Parsing SvgPath: could not parse '1.2.3' into a float at character 9" },
        { "M 0 0 L - 4", "Parsing SvgPath: could not parse '-' into a float at character 9" },
        { "M 0 0 L 1e99 4", "Parsing SvgPath: could not parse '1e99' into a float at character 9" },
        { "M 0 0 L 3", "Parsing SvgPath: command 'L' at character 7 takes numbers in groups of 2, has 1" },
        { "M 0 0 C 1 2 3 4 5 6 7", "Parsing SvgPath: command 'C' at character 7 takes numbers in groups of 6, has 7" },
        { "M 0 0 L", "Parsing SvgPath: command 'L' at character 7 takes numbers in groups of 2, has 0" },
        { "M 0 0 z 4", "Parsing SvgPath: command 'z' at character 7 takes no numbers, has 1" },
        { "M 0 0 A 1 1 0 0 1 5", "Parsing SvgPath: command 'A' at character 7 takes numbers in groups of 7, has 6" },
        { "M 0 0 e", "Parsing SvgPath: unknown character 'e' at character 7" },
        { "M 0 \xc3\xa9", "Parsing SvgPath: unknown character '\\xc3' at character 5" },
        { "M 0 0 L 5 5 1", "Parsing SvgPath: command 'L' at character 7 takes numbers in groups of 2, has 3" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const auto read = SvgPath::ParsePathData(c.data);
        ASSERT_TRUE(read.HasError());
        EXPECT_EQ(read.ErrorText(), c.error);
    }
}

TEST(SvgPathTest, PathsBecomeWorldPolylines)
{
    struct Case {
        const char* name;
        const char* data;
        int quality;
        Points points;
    };
    // With a size of 20 by 20 a point (x, y) lands at (x - 10, 10 - y), so (10, 10) is the origin
    // and y points up. Quality is the number of steps per curve segment; at 2 the cubic's middle
    // has y = (10 + 0 + 0 + 10) / 8 = 2.5, which becomes 7.5. A line back to an earlier point adds
    // nothing, but a close does repeat the start. A move does not break the polyline.
    const std::vector<Case> cases {
        { "a closed square's corner", "M 0 0 L 10 0 L 10 10 z", 4, { { -10, 10 }, { 0, 10 }, { 0, 0 }, { -10, 10 } } },
        { "relative lines, and a revisited point kept once", "m 10 10 l 5 0 l -5 0 l 0 5", 4,
            { { 0, 0 }, { 5, 0 }, { 0, -5 } } },
        { "horizontal and vertical moves", "M 2 2 H 6 v 4 h -2 V 0", 4,
            { { -8, 8 }, { -4, 8 }, { -4, 4 }, { -6, 4 }, { -6, 10 } } },
        { "a move's later pairs draw lines", "M 10 10 20 10 m 0 5 5 0", 4,
            { { 0, 0 }, { 10, 0 }, { 10, -5 }, { 15, -5 } } },
        { "a later m moves from the current point", "M 10 10 L 12 10 m 1 1", 4, { { 0, 0 }, { 2, 0 }, { 3, -1 } } },
        { "upper-case Z closes as z does", "M 0 0 L 10 0 L 10 10 Z", 4,
            { { -10, 10 }, { 0, 10 }, { 0, 0 }, { -10, 10 } } },
        { "after a close the pen stands at the sub-path's start", "M 10 10 L 20 10 z l 0 4", 4,
            { { 0, 0 }, { 10, 0 }, { 0, 0 }, { 0, -4 } } },
        { "a cubic at quality 2 passes its middle", "M 0 10 C 0 0 20 0 20 10", 2,
            { { -10, 0 }, { 0, 7.5f }, { 10, 0 } } },
        { "quality 0 keeps a curve's two ends", "M 0 10 C 0 0 20 0 20 10", 0, { { -10, 0 }, { 10, 0 } } },
        { "C with 12 numbers draws two segments", "M 0 10 C 0 0 20 0 20 10 20 20 40 20 40 10", 2,
            { { -10, 0 }, { 0, 7.5f }, { 10, 0 }, { 20, -7.5f }, { 30, 0 } } },
        { "relative curve segments start from the end of the one before", "M 0 10 c 0 -10 20 -10 20 0 0 10 20 10 20 0",
            2, { { -10, 0 }, { 0, 7.5f }, { 10, 0 }, { 20, -7.5f }, { 30, 0 } } },
        { "S reflects the last control point", "M 0 10 C 0 0 20 0 20 10 S 40 20 40 10", 2,
            { { -10, 0 }, { 0, 7.5f }, { 10, 0 }, { 20, -7.5f }, { 30, 0 } } },
        { "S after a line uses the current point", "M 0 10 L 10 10 S 20 0 20 10", 2,
            { { -10, 0 }, { 0, 0 }, { 5, 3.75f }, { 10, 0 } } },
        { "a quadratic and its smooth follower", "M 0 10 Q 10 0 20 10 T 40 10", 2,
            { { -10, 0 }, { 0, 5 }, { 10, 0 }, { 20, -5 }, { 30, 0 } } },
        { "an arc goes straight to its end", "M 0 0 A 5 5 0 0 1 10 0 l 0 2", 4, { { -10, 10 }, { 0, 10 }, { 0, 8 } } },
        { "no commands, no points", "", 4, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathOf(c.data).ComputePath({ 20, 20 }, c.quality), c.points);
    }
}

TEST(SvgPathTest, CommandsBuiltByHandNeverReadPastTheirNumbers)
{
    struct Case {
        const char* name;
        std::vector<SvgPath::Command> commands;
        Points points;
    };
    // These lists skip the parser's count check, so computing points must do its own. A command
    // short of a full group draws nothing, and drawing goes on with the next one.
    const std::vector<Case> cases {
        { "a line short of its y", { { u'M', { 10, 10 } }, { u'L', { 4 } } }, { { 0, 0 } } },
        { "a curve short of its end", { { u'M', { 10, 10 } }, { u'C', { 1, 2, 3, 4, 5 } } }, { { 0, 0 } } },
        { "a space repeats the letter before", { { u'M', { 10, 10 } }, { u'l', { 1, 0 } }, { u' ', { 1, 0 } } },
            { { 0, 0 }, { 1, 0 }, { 2, 0 } } },
        { "a close with nothing to close", { { u'z', {} } }, {} },
        { "an unknown letter is passed over", { { u'M', { 10, 10 } }, { u'X', { 1 } }, { u'L', { 11, 10 } } },
            { { 0, 0 }, { 1, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SvgPath("p", c.commands, "").ComputePath({ 20, 20 }, 3), c.points);
    }
}

TEST(SvgPathTest, DocumentsGivePathsByGroupLevelWithTheirLayers)
{
    // The XML declaration has to be the very first text of a document, so it follows the opening
    // parenthesis directly.
    const std::string document = R"(<?xml version="1.0"?>
<!DOCTYPE svg [ <!ENTITY outside SYSTEM "file:///etc/passwd"> ]>
<svg xmlns="http://www.w3.org/2000/svg">
  <path id="top" d="M 0 0 L 1 1"/>
  <g id="rivers">
    <path id="river" d="M 1 1 L 2 2"/>
    <g><path id="inner" d="M 3 3 L 4 4"/></g>
    <switch><path id="switched" d="M 5 5 L 6 6"/></switch>
  </g>
  <path id="nodata"/>
  <path id="second" d="M 7 7 L 8 8"/>
  <rect id="ignored"/>
</svg>)";
    const auto paths = SvgPath::ParseFromXml(document);
    ASSERT_FALSE(paths.HasError()) << paths.ErrorText();
    std::vector<std::string> read;
    // An empty layer leaves nothing after the '@', as for paths directly under the svg element.
    for (const SvgPath& path : paths.GetValue())
        read.push_back(path.id + "@" + path.layer);
    // Paths of the outer level come first, so "second" precedes "river" although it is written
    // later. The unnamed group and the switch inside "rivers" pass that layer on, and a path
    // without data is left out.
    EXPECT_EQ(
        read, (std::vector<std::string> { "top@", "second@", "river@rivers", "inner@rivers", "switched@rivers" }));
    // Index 2 is "river", the first path after the two of the outer level.
    EXPECT_EQ(paths.GetValue()[2].commands, (std::vector<SvgPath::Command> { { u'M', { 1, 1 } }, { u'L', { 2, 2 } } }));
}

TEST(SvgPathTest, BadDocumentsAreRefusedWithTheirReason)
{
    struct Case {
        const char* document;
        const char* error;
    };
    const std::vector<Case> cases {
        { "<svg><path d='M 0 0'", "not well-formed XML at line 1: Error parsing start element tag" },
        { "<html><path d='M 0 0'/></html>", "no svg element in the document" },
        { "<svg>\n<g>\n<path id='coast' d='M 0 0 L 1'/></g></svg>",
            "path 'coast' at line 3: Parsing SvgPath: command 'L' at character 7 takes numbers in groups of 2, has 1" },
        { "<svg:svg xmlns:svg='x'><svg:path d='Q'/></svg:svg>",
            "path '' at line 1: Parsing SvgPath: command 'Q' at character 1 takes numbers in groups of 4, has 0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const auto paths = SvgPath::ParseFromXml(c.document);
        ASSERT_TRUE(paths.HasError());
        // The whole text is compared, so rewording a message means changing the tables here.
        EXPECT_EQ(paths.ErrorText(), c.error);
    }
}

} // namespace
