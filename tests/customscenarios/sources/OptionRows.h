#pragma once

#include "customscenarios/sources/DataOption.h"
#include "foundation/data/Locale.h"

#include "tests/foundation/data/LocaleTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace com::korvunworks::foundation::sources::testing {

/// One row as a dropdown shows it: position in the list, stored number, label and icon.
struct Row {
    size_t position;
    int64_t value;
    std::string title;
    std::string image;
};

/// Checks a list's length and the given rows; rows not given are not looked at.
inline void ExpectRows(const IDataSource& list, size_t count, const std::vector<Row>& rows)
{
    const auto& options = list.GetDataOptions();
    ASSERT_EQ(options.size(), count);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        ASSERT_LT(row.position, options.size());
        const DataOption& option = *options[row.position];
        EXPECT_EQ(option.GetIdent().Number(), row.value);
        EXPECT_EQ(option.title, row.title);
        EXPECT_EQ(option.image, row.image);
    }
}

/// Makes German the player's language, translated by the given localiser alone.
template <class Words> void SpeakGerman(korvun::engine::testing::LocaleTestEnvironment& env)
{
    env.state().chain = [](const korvun::engine::Language&) {
        std::vector<std::unique_ptr<korvun::engine::ILocalizer>> chain;
        chain.push_back(std::make_unique<Words>());
        return chain;
    };
    env.state().preferred = korvun::engine::Locale::DE().ident;
    korvun::engine::Locale::SetupLocalizers();
}

} // namespace com::korvunworks::foundation::sources::testing
