/*
 * Checks the two word lists that DoRUV reads from the packaged data, once on the phone rig and
 * once on the desktop rig. Each pass builds a rig, repeats the read with the log captured, and
 * then tests the result: no error, enough words, the expected first words, and no repeated or
 * marked-up word.
 */
#include "game/menus/DoRUV.h"

#include "tests/game/menus/MenusRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

TEST(OperationNameWords, BothFrontEndsReadTheWordListsInSheetOrderWithoutAnError)
{
    const test_support::ScopedPackagedData game_data(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        MenusRig rig(desktop);
        DoRUV& root = rig.Root();
        // The rig's services take the log while the menus start, so the menus' reading is asked again here.
        const test_support::LogCapture logs;
        root.LoadCsvData();
        EXPECT_EQ(logs.At("Error"), std::vector<std::string>());
        // These two stop the test on failure, because front() below is undefined on an empty
        // vector.
        ASSERT_GE(root.leftWords.size(), 30u);
        ASSERT_GE(root.rightWords.size(), 30u);
        EXPECT_EQ(root.leftWords.front(), "Hopeful") << "the settings' first words lead the sheet";
        EXPECT_EQ(root.rightWords.front(), "Dawn");
        for (const std::vector<std::string>* words : { &root.leftWords, &root.rightWords }) {
            // A set drops repeats, so 30 words with one repeated give 29 against 30. As this is a
            // second read, lists that were appended to instead of replaced would fail here too.
            EXPECT_EQ(std::set<std::string>(words->begin(), words->end()).size(), words->size()) << "no word twice";
            for (const std::string& word : *words)
                EXPECT_EQ(word.find_first_of(" {}<>"), std::string::npos) << "'" << word << "' is one plain word";
        }
    }
}

} // namespace
} // namespace korvun::game::test
