/*
 * Types into a text field through scripted mouse, key, text and composition input and checks its
 * text, caret, selection and events. Each helper writes a short script that starts at the next
 * frame and runs it to its end before returning, so the tests read as a sequence of user actions.
 * Typing reaches the field only after Focus has clicked it. The stored text and the text shown by
 * the label are checked apart, since passwords and compositions make them differ.
 */
#include "eng/ui/TextField.h"

#include "eng/ui/EmptyGraphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "tests/eng/ui/UiFixture.h"

namespace eng::test {
namespace {

/// A 300 x 40 name field at (400, 300) with its text and placeholder labels.
class TextFieldTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiRect& box = MakeBox("Name", { 400, 300 }, { 300, 40 });
        AddTo<Image>(box);
        field = &AddTo<TextField>(box);
        // Stretched over the box, the negative size leaves a margin of 5 at the left and right and
        // 3 at the top and bottom.
        UiRect& text = MakeRect("Text", { 0, 0 }, { 1, 1 }, {}, { -10, -6 }, { 0.5f, 0.5f }, &box);
        field->textComponent = AddTo<Label>(text);
        UiRect& hint = MakeRect("Placeholder", { 0, 0 }, { 1, 1 }, {}, { -10, -6 }, { 0.5f, 0.5f }, &box);
        field->placeholder = AddTo<Label>(hint);
        m_changed = field->onValueChanged.Connect([this](const std::string& value) { changes.push_back(value); });
        m_ended = field->onEndEdit.Connect([this](const std::string& value) { ended.push_back(value); });
        harness.Step();
    }
    /// Runs a script of input from the next frame on, for as many frames as it needs and two more.
    void Run(const std::function<void(InputScript&, int64_t)>& write, int frames)
    {
        InputScript script;
        write(script, harness.GetEngine().GetTime().frame_count + 1);
        harness.GetBackend().SetInputScript(script);
        harness.Step(frames + 2);
    }
    void Focus()
    {
        Run(
            [](InputScript& s, int64_t at) {
                s.MouseButton(at, 0, true, { 400, 300 });
                s.MouseButton(at + 1, 0, false, { 400, 300 });
            },
            2);
    }
    void Press(Key key, bool with_control = false)
    {
        Run(
            [&](InputScript& s, int64_t at) {
                // Control goes down ahead of the key in the same frame, so the key press already
                // counts as a shortcut.
                if (with_control) s.PressKey(at, Key::LeftControl);
                s.PressKey(at, key);
                s.ReleaseKey(at + 1, key);
                if (with_control) s.ReleaseKey(at + 1, Key::LeftControl);
            },
            2);
    }
    void Type(std::string_view text)
    {
        Run([&](InputScript& s, int64_t at) { s.TypeText(at, text); }, 1);
    }
    std::string Shown() { return field->textComponent.Get()->Text(); }

    TextField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;

private:
    Connection m_changed;
    Connection m_ended;
};

TEST_F(TextFieldTest, TypingEditsAtTheCaretAndReturnEndsTheEdit)
{
    EXPECT_TRUE(field->placeholder.Get()->GetEntity().ActiveSelf());
    Focus();
    ASSERT_TRUE(field->isFocused());
    Type("Herat");
    EXPECT_EQ(field->text(), "Herat");
    EXPECT_FALSE(field->placeholder.Get()->GetEntity().ActiveSelf());
    Press(Key::Home);
    Type("Old ");
    EXPECT_EQ(field->text(), "Old Herat");
    EXPECT_EQ(field->caretPosition(), 4);
    // The caret is after "Old ", so Backspace takes the space before it and Delete the H after it,
    // leaving "Olderat".
    Press(Key::Backspace);
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "Olderat");
    Press(Key::End);
    Type(" \xd9\x83\xd8\xa7\xd8\xa8\xd9\x84"); // an Arabic word: four code points
    EXPECT_EQ(field->text(), "Olderat \xd9\x83\xd8\xa7\xd8\xa8\xd9\x84");
    // The caret counts code points, not bytes: 7 + 1 + 4 = 12, although the text is 16 bytes long.
    EXPECT_EQ(field->caretPosition(), 12);
    Press(Key::Return);
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], field->text());
    EXPECT_EQ(changes.back(), field->text());
}

TEST_F(TextFieldTest, SelectionCopyCutAndPasteGoThroughTheClipboard)
{
    Focus();
    Type("Kabul");
    Press(Key::A, true);
    EXPECT_EQ(field->SelectedText(), "Kabul");
    // The cast relies on letter keys having the code of their lowercase character.
    Press(static_cast<Key>('c'), true);
    EXPECT_EQ(harness.GetBackend().GetClipboardText(), "Kabul");
    // Drops the selection; otherwise the space typed next would replace "Kabul".
    Press(Key::End);
    Type(" ");
    Press(static_cast<Key>('v'), true);
    EXPECT_EQ(field->text(), "Kabul Kabul");
    // Shift stays down over three separate presses of the left arrow, at frames 1, 3 and 5 after
    // the start, so the selection grows back from the end by one letter each time.
    Run(
        [](InputScript& s, int64_t at) {
            s.PressKey(at, Key::LeftShift);
            for (int i = 0; i < 3; ++i) {
                s.PressKey(at + 1 + 2 * i, Key::LeftArrow);
                s.ReleaseKey(at + 2 + 2 * i, Key::LeftArrow);
            }
            s.ReleaseKey(at + 7, Key::LeftShift);
        },
        8);
    EXPECT_EQ(field->SelectedText(), "bul");
    Press(static_cast<Key>('x'), true);
    EXPECT_EQ(field->text(), "Kabul Ka");
    EXPECT_EQ(harness.GetBackend().GetClipboardText(), "bul");
    Type("ndahar");
    EXPECT_EQ(field->text(), "Kabul Kandahar");
}

TEST_F(TextFieldTest, ContentTypesAndTheLimitFilterWhatGoesIn)
{
    struct Case {
        ContentType type;
        int32_t limit;
        const char* typed;
        const char* kept;
        const char* shown;
    };
    // A limit of 0 means none, and limits count code points: the Arabic word keeps three letters,
    // which are six bytes. Characters that are filtered out do not use up the limit, so the pin
    // "12a345" drops the a and still takes 3 and 4. A name gets a capital after a space but not
    // after an apostrophe.
    const Case cases[] = {
        { ContentType::Standard, 0, "a<b>1", "a<b>1", "a<b>1" },
        { ContentType::Standard, 4, "Helmand", "Helm", "Helm" },
        { ContentType::IntegerNumber, 0, "-12-3a4", "-1234", "-1234" },
        { ContentType::DecimalNumber, 0, "3.1.4x", "3.14", "3.14" },
        { ContentType::Alphanumeric, 0, "a b_c9!", "abc9", "abc9" },
        { ContentType::Name, 0, "ana o'neil 7", "Ana O'neil ", "Ana O'neil " },
        { ContentType::EmailAddress, 0, "a b@c.org", "ab@c.org", "ab@c.org" },
        { ContentType::Password, 0, "s3cret", "s3cret", "******" },
        { ContentType::Pin, 4, "12a345", "1234", "****" },
        { ContentType::Standard, 3, "\xd9\x83\xd8\xa7\xd8\xa8\xd9\x84", "\xd9\x83\xd8\xa7\xd8\xa8",
            "\xd9\x83\xd8\xa7\xd8\xa8" },
    };
    for (const Case& c : cases) {
        // Text, type and limit are set while the field is not being edited, so each case starts
        // empty and filters its typing by its own rules.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        Focus();
        Type(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        EXPECT_EQ(Shown(), c.shown) << c.typed;
        field->DeactivateInputField();
    }
}

TEST_F(TextFieldTest, CompositionShowsAtTheCaretUntilTyped)
{
    Focus();
    Type("ab");
    Press(Key::LeftArrow);
    Run([](InputScript& s, int64_t at) { s.SetComposition(at, { "\xe3\x81\x8b", 1 }); }, 1);
    // The literal is split because a hex escape takes in every hex digit that follows: the b would
    // otherwise become part of \x8b.
    EXPECT_EQ(Shown(),
        "a\xe3\x81\x8b"
        "b");
    EXPECT_EQ(field->text(), "ab") << "a composition is not typed text yet";
    Run(
        [](InputScript& s, int64_t at) {
            // The composition is cleared in the same frame in which the final character arrives,
            // so only that character remains between a and b.
            s.SetComposition(at, {});
            s.TypeText(at, "\xe6\xbc\xa2");
        },
        1);
    EXPECT_EQ(field->text(),
        "a\xe6\xbc\xa2"
        "b");
    EXPECT_EQ(Shown(), field->text());
}

TEST_F(TextFieldTest, EscapePutsBackTheTextAndAClickElsewhereEndsTheEdit)
{
    field->SetText("Khost");
    Focus();
    Type("XYZ");
    Press(Key::Escape);
    EXPECT_EQ(field->text(), "Khost");
    EXPECT_FALSE(field->isFocused());
    // Escape ends the edit as well, and the event carries the restored text, not the discarded
    // one.
    EXPECT_EQ(ended, (std::vector<std::string> { "Khost" }));
    Focus();
    Type("!");
    Run(
        [](InputScript& s, int64_t at) {
            // The field covers x 250 to 550 and y 280 to 320, so this point is well outside it.
            s.MouseButton(at, 0, true, { 50, 50 });
            s.MouseButton(at + 1, 0, false, { 50, 50 });
        },
        2);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.back(), field->text());
    field->readOnly = true;
    Focus();
    Type("more");
    EXPECT_EQ(field->text(), ended.back()) << "a read-only field takes no typing";
}

} // namespace
} // namespace eng::test
