/*
 * Checks the friends' list through its JSON file: friends are added with one object and read back
 * with a second on the same path, so only what reached the disk counts. Load comes before Add in
 * each test, and a refused Add or a failed Load must leave the file's bytes alone.
 */
#include "platform/StoreFriends.h"

#include "platform/StoreIds.h"

#include "eng/io/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Ids carry a kind, and the list takes only the user kind; the plain number 7 and a lobby id are
// both refused below.
uint64_t FriendId(uint64_t number)
{
    return MakeStoreId(StoreIdKind::User, number);
}

// GoogleTest builds a new fixture for each test, so each starts in its own folder with no list
// file.
class StoreFriendsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / "friends.json"; }
    // A failed assertion here returns from this helper only; the calling test carries on.
    void Write(const std::string& text) const { ASSERT_FALSE(eng::WriteFileText(File(), text).HasError()); }
    std::string ReadBack() const { return eng::ReadFileText(File()).Value(); }

    test_support::TempFolder folder { "vesko-friends" };
};

TEST_F(StoreFriendsTest, FriendsMetAndAddedByNameAreReadBackEqualAndOnceMetStayMet)
{
    StoreFriends friends(File());
    ASSERT_FALSE(friends.Load().HasError()) << "no file is an empty list";
    EXPECT_TRUE(friends.friends().empty());
    ASSERT_FALSE(friends.Add(FriendId(2), "Bruno", false).HasError());
    ASSERT_FALSE(friends.Add(FriendId(3), "Cyril", true).HasError());
    // Met later under another name: renamed and met; added by name again: still met.
    ASSERT_FALSE(friends.Add(FriendId(2), "Bruno B", true).HasError());
    ASSERT_FALSE(friends.Add(FriendId(2), "Bruno B", false).HasError());

    StoreFriends again(File());
    ASSERT_FALSE(again.Load().HasError()) << again.damage();
    // Friends keep the order in which they were first added. Friend 2 has the later name and is
    // still met, although the last Add passed false.
    const std::vector<StoreFriends::Friend> expected { { FriendId(2), "Bruno B", true },
        { FriendId(3), "Cyril", true } };
    EXPECT_EQ(again.friends(), expected);
    EXPECT_TRUE(again.IsFriend(FriendId(3)));
    EXPECT_FALSE(again.IsFriend(FriendId(4)));

    // What no player can be is refused and not written.
    const std::string before = ReadBack();
    EXPECT_EQ(again.Add(MakeStoreId(StoreIdKind::Lobby, 5), "Lobby", true).ErrorText(),
        "the id " + std::to_string(MakeStoreId(StoreIdKind::Lobby, 5)) + " is no player's");
    // 65 bytes is one over the limit.
    EXPECT_EQ(again.Add(FriendId(9), std::string(65, 'n'), true).ErrorText(), "a friend's name is at most 64 bytes");
    EXPECT_EQ(ReadBack(), before);
}

TEST_F(StoreFriendsTest, AFullListTakesNoMore)
{
    StoreFriends friends(File());
    ASSERT_FALSE(friends.Load().HasError());
    for (uint64_t n = 1; n <= StoreFriends::kMaxFriends; ++n)
        ASSERT_FALSE(friends.Add(FriendId(n), "F" + std::to_string(n), true).HasError()) << n;
    // The id 1000 lies outside the 1 to 200 already added, so this is a new friend and not an
    // update of a listed one.
    EXPECT_EQ(friends.Add(FriendId(1000), "One too many", true).ErrorText(),
        "the friends' list holds 200, as many as it may");
    StoreFriends again(File());
    ASSERT_FALSE(again.Load().HasError()) << again.damage();
    EXPECT_EQ(again.friends().size(), StoreFriends::kMaxFriends);
}

/// A damaged list is refused with its cause, naming the file, and left byte for byte as it was: adding to it is
/// refused too, so the friends it may still hold are not lost.
TEST_F(StoreFriendsTest, ADamagedListIsRefusedWithItsCauseAndNeverWrittenOver)
{
    const std::string player = std::to_string(FriendId(2));
    struct Case {
        std::string text;
        std::string cause;
    };
    // Entries are counted from 1 in the causes. An id of -4 fails the check of the entry's shape,
    // while 7 passes it and fails the check for a player's id. The repeated id is reported at its
    // second entry, even though the names differ. The last text is one byte over the size limit
    // and has no cause listed, so only the common start of its message is compared.
    const std::vector<Case> cases {
        { "{\"version\":1,\"friends\":[", "it is not JSON" },
        { "[1,2]", "it is not an object with a list of 'friends'" },
        { "{\"version\":1,\"friends\":{}}", "it is not an object with a list of 'friends'" },
        { "{\"version\":2,\"friends\":[]}", "its 'version' is not 1" },
        { "{\"version\":1,\"friends\":[{\"id\":" + player + ",\"name\":\"Bruno\"}]}",
            "friend 1 is not an object with an 'id', a 'name' and 'met'" },
        { "{\"version\":1,\"friends\":[{\"id\":-4,\"name\":\"Bruno\",\"met\":true}]}",
            "friend 1 is not an object with an 'id', a 'name' and 'met'" },
        { "{\"version\":1,\"friends\":[{\"id\":7,\"name\":\"Bruno\",\"met\":true}]}", "friend 1's id is no player's" },
        { "{\"version\":1,\"friends\":[{\"id\":" + player + ",\"name\":\"" + std::string(65, 'x')
                + "\",\"met\":true}]}",
            "friend 1's name is longer than 64 bytes" },
        { "{\"version\":1,\"friends\":[{\"id\":" + player + ",\"name\":\"A\",\"met\":true},{\"id\":" + player
                + ",\"name\":\"B\",\"met\":false}]}",
            "friend 2 is listed twice" },
        { std::string(StoreFriends::kMaxFileBytes + 1, ' '), "" },
    };
    for (const Case& c : cases) {
        // Cut to 80 characters because the oversized case would otherwise flood the failure
        // output.
        SCOPED_TRACE(c.text.substr(0, 80));
        Write(c.text);
        StoreFriends friends(File());
        const eng::IoResult read = friends.Load();
        ASSERT_TRUE(read.HasError());
        // Finding the text at position 0 makes this a starts-with check, so a message may go on
        // after the cause.
        EXPECT_EQ(
            read.ErrorText().rfind("The friends' list '" + File().string() + "' cannot be read: " + c.cause, 0), 0u)
            << read.ErrorText();
        EXPECT_EQ(friends.damage(), read.ErrorText());
        EXPECT_TRUE(friends.friends().empty());
        // The failed Load has to block this otherwise valid friend, or writing the list would
        // replace the damaged file.
        EXPECT_TRUE(friends.Add(FriendId(3), "Cyril", true).HasError());
        EXPECT_EQ(ReadBack().size(), c.text.size());
        EXPECT_EQ(ReadBack(), c.text);
    }
}

} // namespace
} // namespace platform
