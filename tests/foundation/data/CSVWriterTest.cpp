/*
 * Checks that CSVWriter turns a vector of reflected structs into quoted CSV text and that
 * CSVContainer reads that text back to equal values. A struct describes itself once in Reflect,
 * and a field becomes a column when Column() follows its registration; the writer and Load both
 * work from that one description. The round-trip tests compare parsed cells with the source
 * objects, so a quoting change made on one side alone fails here. The last test covers a column
 * whose type cannot be written as text.
 */
#include "foundation/data/CSVWriter.h"

#include "foundation/core/Rand.h"
#include "foundation/data/CSVContainer.h"

#include "eng/core/Fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using ::testing::ElementsAre;

enum class Tab : int32_t { Civilian = 0, Military = 1, Government = 2 };
// The sheet carries the name and not the number: Tab::Government goes out as "Government", and
// loading has to map the name back to 2.
ENG_ENUM(Tab, "korvun.game.Tab", { "Civilian", 0 }, { "Military", 1 }, { "Government", 2 })

/// An initiative row as a custom scenario stores it.
struct TechRow : IExcelCreatable {
    std::string ident;
    float cost = 0;
    int32_t turns = 0;
    bool coop = false;
    Tab tab = Tab::Civilian;
    std::vector<int32_t> levels;
    std::vector<std::string> requires_;
    // Registered without Column(), so it gets neither a header nor a cell.
    std::string notInSheet = "kept";

    void Reflect(eng::Fields& f)
    {
        f.Add("ident", ident).Column();
        f.Add("cost", cost).Column();
        // The header text may differ from the field name: this column is headed "build turns", and
        // loading finds the value under that same header.
        f.Add("turns", turns).Column("build turns");
        f.Add("coop", coop).Column();
        f.Add("tab", tab).Column();
        f.Add("levels", levels).Column();
        f.Add("requires", requires_).Column();
        f.Add("notInSheet", notInSheet);
    }
    void PostCSVLoad(CSVContainer&, int) override { }
};

// Its one field has no Column(), which gives a sheet with rows but zero columns.
struct Unmarked {
    int32_t value = 0;
    void Reflect(eng::Fields& f) { f.Add("value", value); }
};

TEST(CSVWriter, TheHeaderAndOneQuotedRowPerItemWithDoubledQuotes)
{
    struct Simple {
        std::string ident;
        float cost = 0;
        void Reflect(eng::Fields& f)
        {
            f.Add("ident", ident).Column();
            f.Add("cost", cost).Column();
        }
    };
    const std::vector<Simple> items { { "a", 1.5f }, { "b\"c", 2 } };
    const auto text = CSVWriter<Simple>(items).ConvertToString();
    ASSERT_FALSE(text.HasError()) << text.ErrorText();
    // Rows are joined by a line break with none after the last row. The quote inside b"c is
    // doubled to b""c, and 2.0f is written as "2" without a fraction.
    EXPECT_EQ(text.GetValue(), "\"ident\",\"cost\"\n\"a\",\"1.5\"\n\"b\"\"c\",\"2\"");
    // Headers come from the type rather than from a first item, so an empty list still yields the
    // header line.
    EXPECT_EQ(CSVWriter<Simple>(std::vector<Simple> {}).ConvertToString().GetValue(), "\"ident\",\"cost\"");
    // With zero columns the header and both rows are empty lines; joining three empty lines leaves
    // two line breaks.
    EXPECT_EQ(CSVWriter<Unmarked>(std::vector<Unmarked>(2)).ConvertToString().GetValue(), "\n\n");
}

TEST(CSVWriter, WhatItWritesTheSheetReaderReadsBackCellForCell)
{
    std::vector<TechRow> rows(3);
    rows[0].ident = "police";
    rows[0].cost = 1250.75f;
    rows[0].turns = 3;
    rows[0].coop = true;
    rows[0].tab = Tab::Government;
    rows[0].levels = { 1, 2, 3 };
    rows[0].requires_ = { "roads", "school" };
    // A quote, a comma and a line break in one cell: the reader must not end the cell or the row
    // at any of them.
    rows[1].ident = "say \"hi\", then\nleave";
    // This value has no exact binary form, so the strict comparison after loading holds only if
    // enough digits are written.
    rows[1].cost = -0.001f;
    rows[2].ident = "";
    const auto text = CSVWriter<TechRow>(rows).ConvertToString();
    ASSERT_FALSE(text.HasError()) << text.ErrorText();
    EXPECT_THAT(
        text.GetValue(), ::testing::StartsWith("\"ident\",\"cost\",\"build turns\",\"coop\",\"tab\",\"levels\""));
    // A list fills one quoted cell with its elements joined by commas; { 1, 2, 3 } becomes
    // "1,2,3".
    EXPECT_THAT(text.GetValue(), ::testing::HasSubstr("\"1,2,3\",\"roads,school\""));
    EXPECT_THAT(text.GetValue(), ::testing::HasSubstr(",\"Government\","));

    CSVContainer::Result sheet = CSVContainer::Parse(text.GetValue(), "written sheet", true, 0);
    ASSERT_FALSE(sheet.HasError()) << sheet.ErrorText();
    ASSERT_EQ(sheet.GetValue().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        TechRow loaded;
        CSVContainer csv = sheet.GetValue();
        EXPECT_TRUE(csv.Load(i, loaded).empty());
        EXPECT_EQ(loaded.ident, rows[static_cast<size_t>(i)].ident);
        EXPECT_EQ(loaded.cost, rows[static_cast<size_t>(i)].cost);
        EXPECT_EQ(loaded.turns, rows[static_cast<size_t>(i)].turns);
        EXPECT_EQ(loaded.coop, rows[static_cast<size_t>(i)].coop);
        EXPECT_EQ(loaded.tab, rows[static_cast<size_t>(i)].tab);
        EXPECT_EQ(loaded.requires_, rows[static_cast<size_t>(i)].requires_);
    }
    // Row 1 left its list empty. It still gets a cell, an empty one, so the columns after it stay
    // aligned.
    EXPECT_EQ(sheet.GetValue().GetValue(1, "levels"), "");
}

TEST(CSVWriter, AnyCellTextComesBackUnchanged)
{
    struct Cell {
        std::string text;
        void Reflect(eng::Fields& f) { f.Add("text", text).Column(); }
    };
    Rand rng(5);
    // Weighted towards characters with a meaning in CSV: quote, comma and both line-break
    // characters. Random texts thus hit awkward neighbours such as a quote just before a comma.
    const std::string alphabet = "ab\",\n\r \\;'{}<>";
    for (int round = 0; round < 200; ++round) {
        std::vector<Cell> cells(3);
        // Lengths start at 0, so empty cells can occur. The index range ends at alphabet.size(),
        // so RandomInt has to exclude its upper bound for each pick to be a listed character.
        for (Cell& cell : cells)
            for (int i = rng.RandomInt(0, 12); i > 0; --i)
                cell.text += alphabet[static_cast<size_t>(rng.RandomInt(0, static_cast<int32_t>(alphabet.size())))];
        const auto text = CSVWriter<Cell>(cells).ConvertToString();
        ASSERT_FALSE(text.HasError());
        CSVContainer::Result sheet = CSVContainer::Parse(text.GetValue(), "cells", true, 0);
        ASSERT_FALSE(sheet.HasError()) << sheet.ErrorText() << "\n" << text.GetValue();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sheet.GetValue().GetValue(i, "text"), cells[static_cast<size_t>(i)].text) << text.GetValue();
    }
}

TEST(CSVWriter, AColumnWithoutATextFormIsAnErrorNotAText)
{
    // Inner can be reflected but has no form that fits one cell, so marking it as a column must
    // make the whole conversion fail.
    struct Nested {
        struct Inner {
            int32_t x = 0;
            void Reflect(eng::Fields& f) { f.Add("x", x); }
        } inner;
        void Reflect(eng::Fields& f) { f.Add("inner", inner).Column(); }
    };
    const auto text = CSVWriter<Nested>(std::vector<Nested>(1)).ConvertToString();
    ASSERT_TRUE(text.HasError());
    // The message names the offending column in single quotes, which lets a maintainer find the
    // field.
    EXPECT_THAT(text.ErrorText(), ::testing::HasSubstr("'inner'"));
}

} // namespace
} // namespace korvun::engine
