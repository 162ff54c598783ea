/*
 * Exercises a layout that shows one named card at a time. Two recording cards append their hooks
 * and activation changes to a journal in the owner they share, and the tests compare it with the
 * exact sequence a switch must produce. Return values, the current name and log lines cover the
 * cases without a usable card: an unknown name, a null entry or no name. Cards reach the owner
 * through parent(), so a card records nothing while that is null.
 */
#include "foundation/view/CardLayout.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvun::engine::Card;
using korvun::engine::CardLayout;
using korvun::engine::ICard;

// One journal for both cards keeps their hooks in a single order, which is what the switching
// tests compare.
struct Owner {
    std::vector<std::string> journal;
};

/// A card that writes every hook, with the card it was given, into its owner's journal.
class JournalCard final : public Card<Owner> {
public:
    void OnDidShow(ICard<Owner>* other) override { Note("didShow", other); }
    void OnDidHide(ICard<Owner>* other) override { Note("didHide", other); }
    void OnWillShow(ICard<Owner>* other) override { Note("willShow", other); }
    void OnWillHide(ICard<Owner>* other) override { Note("willHide", other); }
    void OnReload() override { Note("reload", nullptr); }
    void OnDisabled() override
    {
        // The parent can still be null here, because the card component is created before the
        // layout is given it.
        if (parent() != nullptr) parent()->journal.push_back(GetEntity().name + " deactivated");
    }
    void OnEnabled() override
    {
        if (parent() != nullptr) parent()->journal.push_back(GetEntity().name + " activated");
    }

private:
    void Note(const char* hook, ICard<Owner>* other)
    {
        std::string line = GetEntity().name + "." + hook;
        // A null or foreign card fails the cast and leaves the brackets out, as in "A.reload";
        // with a card the line reads "B.willShow(A)".
        if (auto* card = dynamic_cast<JournalCard*>(other)) line += "(" + card->GetEntity().name + ")";
        if (Owner* owner = parent()) owner->journal.push_back(line);
    }
};

class CardLayoutTest : public testing::Test {
protected:
    CardLayoutTest()
    {
        a = &eng::CreateEntity("A").Add<JournalCard>();
        b = &eng::CreateEntity("B").Add<JournalCard>();
        layout.Add("a", *a);
        layout.Add("b", *b);
        // Registering hides both cards, which can write lines of its own, so the journal is
        // emptied before a test body runs.
        owner.journal.clear();
    }

    eng::test::Harness harness;
    test_support::LogCapture log;
    Owner owner;
    // Members are built in declaration order, so the owner has to stand above the layout that
    // takes it.
    CardLayout<Owner> layout { owner };
    JournalCard* a = nullptr;
    JournalCard* b = nullptr;
};

TEST_F(CardLayoutTest, RegisteredCardsStartHiddenAndNoneIsCurrent)
{
    EXPECT_FALSE(a->GetEntity().ActiveSelf());
    EXPECT_FALSE(b->GetEntity().ActiveSelf());
    EXPECT_EQ(a->parent(), &owner);
    EXPECT_FALSE(layout.Current("a"));
    EXPECT_TRUE(layout.ContainsCard("b"));
}

TEST_F(CardLayoutTest, SwitchingShowsTheNewCardBeforeTheOldOneHides)
{
    layout.Switch("a");
    owner.journal.clear();
    EXPECT_EQ(layout.Switch("b"), b);
    // Both cards are active from "B activated" to "A deactivated". The new card's didShow comes
    // last, once the old one is gone.
    EXPECT_EQ(owner.journal,
        (std::vector<std::string> { "B activated", "B.willShow(A)", "B.reload", "A.willHide(B)", "A.didHide(B)",
            "A deactivated", "B.didShow(A)" }));
    EXPECT_TRUE(layout.Current("b"));
    EXPECT_FALSE(layout.Current("a"));
}

TEST_F(CardLayoutTest, SwitchingToTheCurrentCardReloadsItUnlessForced)
{
    layout.Switch("a");
    owner.journal.clear();
    layout.Switch("a");
    EXPECT_EQ(owner.journal, (std::vector<std::string> { "A.reload" }));
    owner.journal.clear();
    // Forced, A is both the old and the new card: it is passed to itself, and no hide hook runs,
    // so it stays active.
    layout.Switch("a", true);
    EXPECT_EQ(owner.journal, (std::vector<std::string> { "A.willShow(A)", "A.reload", "A.didShow(A)" }));
    EXPECT_TRUE(a->GetEntity().ActiveSelf());
    EXPECT_TRUE(layout.Current("a"));
}

TEST_F(CardLayoutTest, AnUnknownOrMissingNameHidesTheCurrentCard)
{
    layout.Switch("a");
    // The request hides A and is remembered in currentName, yet Current answers false for this
    // name without a card.
    EXPECT_EQ(layout.Switch("c"), nullptr);
    EXPECT_TRUE(log.Contains("Warning", "Cannot switch to card 'c', it doesn't exist."));
    EXPECT_FALSE(a->GetEntity().ActiveSelf());
    EXPECT_EQ(layout.currentName, std::optional<std::string>("c"));
    EXPECT_FALSE(layout.Current("c"));

    // The entry is kept although its card is null, so ContainsCard says yes while Switch returns
    // null with a warning of its own.
    layout.Add("empty", static_cast<ICard<Owner>*>(nullptr));
    EXPECT_TRUE(log.Contains("Warning", "Registering layout card 'empty' that is null."));
    EXPECT_TRUE(layout.ContainsCard("empty"));
    EXPECT_EQ(layout.Switch("empty"), nullptr);
    EXPECT_TRUE(log.Contains("Warning", "Card 'empty' is registered, but its value is null."));

    owner.journal.clear();
    EXPECT_EQ(layout.Switch(std::nullopt), nullptr) << "no name while nothing is current does nothing";
    EXPECT_TRUE(owner.journal.empty());
    // The switch to "empty" left the name at "c" as well, since it too went from no card to no
    // card.
    EXPECT_EQ(layout.currentName, std::optional<std::string>("c")) << "no card before and after: nothing changed";
    layout.Switch(std::nullopt, true);
    EXPECT_EQ(layout.currentName, std::nullopt) << "forced, it clears the name";
}

TEST_F(CardLayoutTest, ARegisteredNameTakesItsNewCardAndPlainElementsServeAsCards)
{
    eng::Entity& panel = eng::CreateEntity("Panel");
    // A plain entity is hidden on registration just like a card. Replacing the entry is logged at
    // debug level, not as a warning.
    layout.Add("a", panel);
    EXPECT_TRUE(log.Contains("Debug", "CardLayout already contains key 'a'. The new value overwrites previous value."));
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_NE(layout.Get("a"), a);
    layout.Switch("a");
    EXPECT_TRUE(panel.ActiveSelf());
    layout.Switch("b");
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(layout.Get("nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Warning", "Cannot get card 'nothing', it doesn't exist."));
    std::vector<std::string> names;
    for (const auto& [name, card] : layout)
        names.push_back(name);
    // The overwritten "a" leaves no second entry behind.
    EXPECT_EQ(names, (std::vector<std::string> { "a", "b" }));
}

} // namespace
