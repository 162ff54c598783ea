/*
 * Drafts an operation name in one of two ways: a pair of drawn words that can be rerolled and
 * undone, or a text typed by the player. Each input handler changes the words or the field and
 * then calls ReloadGui, which redraws everything from that state. GetOperationName gives the
 * result for both ways, and Remember copies the draft into the settings, from which
 * WillShowFirstTime restores it.
 */
#include "game/menus/OperationNameDraft.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/VeskoUtils.h"

#include "foundation/core/Log.h"
#include "foundation/core/RandomExtensions.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

// Both boxes take the same anchors and so lie on top of each other; ApplyRandomMode later shows
// one and hides the other. The handlers capture this while the connections go to the caller's
// list, so the draft must outlive them.
void OperationNameDraft::BuildCards(eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    eng::Vector2 wordSize, int fontSize, std::vector<eng::Connection>& connections)
{
    eng::Transform& random = AddRect(parent, "Random", anchorMin, anchorMax).GetTransform();
    randomBox = &random;
    eng::Button& left = AddButton(random, "Left Word", "", { 0.26f, 0.64f }, wordSize, fontSize);
    eng::Button& right = AddButton(random, "Right Word", "", { 0.74f, 0.64f }, wordSize, fontSize);
    leftWordText = left.GetEntity().GetInChildren<eng::Label>();
    rightWordText = right.GetEntity().GetInChildren<eng::Label>();
    undoButton = &AddButton(random, "Undo", "Undo", { 0.5f, 0.18f }, { 180, 54 }, 24);
    eng::Transform& typed = AddRect(parent, "Typed", anchorMin, anchorMax).GetTransform();
    nameBox = &typed;
    inputField = &AddTextField(typed, "Name", "Operation name", fontSize, { 0.06f, 0.45f }, { 0.94f, 0.75f });
    inputField->characterLimit = static_cast<int32_t>(kMaxLength);
    connections.push_back(left.onClick.Connect([this] { GoLeftWord(); }));
    connections.push_back(right.onClick.Connect([this] { GoRightWord(); }));
    connections.push_back(undoButton->onClick.Connect([this] { GoUndo(); }));
    connections.push_back(inputField->onValueChanged.Connect([this](const std::string&) { GoValueChanged(); }));
    connections.push_back(inputField->onEndEdit.Connect([this](const std::string&) { GoEndEdit(); }));
}

// The word lists must be filled before the draws below. A remembered word wins over a draw, each
// side on its own, and a remembered custom name opens the draft in typed mode.
void OperationNameDraft::WillShowFirstTime(const GameSettings& stored, const DoRUV* root)
{
    if (root != nullptr) {
        leftWords = root->leftWords;
        rightWords = root->rightWords;
    }
    leftWord = !stored.leftOperationWord.empty() ? stored.leftOperationWord
                                                 : korvun::engine::RandomExtensions::Random(leftWords, generator);
    rightWord = !stored.rightOperationWord.empty() ? stored.rightOperationWord
                                                   : korvun::engine::RandomExtensions::Random(rightWords, generator);
    ApplyRandomMode(stored.customOperationWord.empty(), true, stored.customOperationWord);
}

std::string OperationNameDraft::GetCombinedWord() const
{
    return leftWord + " " + rightWord;
}

// The mode has no field of its own: the random box being switched on is the mode.
bool OperationNameDraft::IsRandomMode() const
{
    return randomBox && randomBox->GetEntity().ActiveSelf();
}

std::string OperationNameDraft::GetOperationName() const
{
    const eng::TextField* field = inputField.Get();
    const std::string name
        = IsRandomMode() ? GetCombinedWord() : Sanitize(field != nullptr ? field->text() : std::string(), true);
    return Sanitize(name, false);
}

void OperationNameDraft::ApplyRandomMode(bool showRandomMode, bool firstTime, const std::string& remembered)
{
    if (randomBox) randomBox->GetEntity().SetActive(showRandomMode);
    if (nameBox) nameBox->GetEntity().SetActive(!showRandomMode);
    // The field is filled without notifying, so this does not count as typing. The first time it
    // takes the remembered name; on a later switch it starts from the drawn pair, such as "Iron
    // Dawn".
    if (!showRandomMode)
        if (eng::TextField* field = inputField.Get())
            field->SetTextWithoutNotify(firstTime ? remembered : GetCombinedWord());
    ReloadGui();
}

void OperationNameDraft::ReloadGui()
{
    if (eng::Label* label = leftWordText.Get()) label->SetText(leftWord);
    if (eng::Label* label = rightWordText.Get()) label->SetText(rightWord);
    if (eng::Label* preview = combinedWord.Get())
        preview->SetText(Locale::Text("Operation: '{0}'", GetOperationName()));
    // Undo is offered only while there is a reroll to take back.
    if (eng::Button* undo = undoButton.Get()) undo->GetEntity().SetActive(IsRandomMode() && !history.empty());
}

void OperationNameDraft::GoLeftWord()
{
    SoundController::Click();
    Reroll(true, leftWords);
    ReloadGui();
}

void OperationNameDraft::GoRightWord()
{
    SoundController::Click();
    Reroll(false, rightWords);
    ReloadGui();
}

void OperationNameDraft::GoUndo()
{
    SoundController::Click();
    if (IsRandomMode()) Undo();
    ReloadGui();
}

void OperationNameDraft::GoValueChanged()
{
    // Not trimmed while the player is still typing; GoEndEdit trims once editing ends.
    CleanField(false);
    ReloadGui();
}

void OperationNameDraft::GoEndEdit()
{
    CleanField(true);
    ReloadGui();
}

void OperationNameDraft::Remember(GameSettings& stored, const std::string& name) const
{
    stored.leftOperationWord = leftWord;
    stored.rightOperationWord = rightWord;
    // An empty custom word is what makes the next WillShowFirstTime open in random mode.
    stored.customOperationWord = IsRandomMode() ? std::string() : name;
}

// Draws until the word differs from both current words and the pair fits: a 5-letter partner, the
// space and a 6-letter word count 12 against kMaxLength. The last attempt is accepted whatever it
// is, so the loop ends even with a one-word list, and the result may then repeat or run long.
std::string OperationNameDraft::GetRandomNameFromList(
    const std::vector<std::string>& source, const std::string& otherName)
{
    std::string drawn;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        drawn = korvun::engine::RandomExtensions::Random(source, generator);
        const bool fresh = drawn != leftWord && drawn != rightWord;
        const bool fits = otherName.size() + 1 + drawn.size() <= kMaxLength;
        if ((fresh && fits) || attempt == kMaxAttempts) {
            Log::Verbose("It took {0} attempt(s) to generate a random name.", attempt);
            break;
        }
    }
    return drawn;
}

void OperationNameDraft::Reroll(bool left, const std::vector<std::string>& source)
{
    std::string& side = left ? leftWord : rightWord;
    // The old word is saved before it is overwritten. It also stays in place during the draw,
    // which is how the draw avoids returning it.
    history.push_back({ side, left });
    side = GetRandomNameFromList(source, left ? rightWord : leftWord);
}

// Takes back one reroll, newest first, on whichever side it happened. After rerolling left and
// then right, the first call restores the right word and the second the left.
bool OperationNameDraft::Undo()
{
    if (history.empty()) return false;
    const History last = history.back();
    history.pop_back();
    (last.isLeft ? leftWord : rightWord) = last.word;
    return true;
}

std::string OperationNameDraft::Sanitize(const std::string& text, bool trim)
{
    return VeskoUtils::SanitizeOperationName(text, trim);
}

void OperationNameDraft::CleanField(bool trim)
{
    eng::TextField* field = inputField.Get();
    // Setting the text can raise onValueChanged, which leads back here through GoValueChanged; the
    // flag ends that second pass at once.
    if (field == nullptr || m_cleaning) return;
    m_cleaning = true;
    field->SetText(Sanitize(field->text(), trim));
    m_cleaning = false;
}

} // namespace korvun::game
