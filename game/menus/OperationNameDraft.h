#pragma once

#include "foundation/core/Rand.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
class TextField;
class Transform;
} // namespace eng

namespace korvun::game {

class DoRUV;
class GameSettings;

/// The operation's name as both layouts' naming screens make it, with its two cards: two drawn words, re-rolled
/// one side at a time with one undo step per re-roll ("random"), or a typed name ("edit"). Names never exceed 17
/// characters once stored and never carry markup or placeholder characters.
class OperationNameDraft {
public:
    static constexpr size_t kMaxLength = 17;
    static constexpr int kMaxAttempts = 50;

    /// One undo step: the word a re-roll replaced, and on which side.
    struct History {
        std::string word;
        bool isLeft = true;
    };

    std::string leftWord;
    std::string rightWord;
    std::vector<History> history;
    /// The screens' own draws: naming never moves the game's generator.
    korvun::engine::Rand generator;
    /// The word lists the re-rolls draw from (the menu root's).
    std::vector<std::string> leftWords;
    std::vector<std::string> rightWords;

    eng::Handle<eng::Label> leftWordText;
    eng::Handle<eng::Label> rightWordText;
    eng::Handle<eng::Label> combinedWord; ///< "Operation: '...'".
    eng::Handle<eng::TextField> inputField;
    eng::Handle<eng::Transform> nameBox; ///< The "edit" card.
    eng::Handle<eng::Transform> randomBox; ///< The "random" card.
    eng::Handle<eng::Button> undoButton;

    /// Builds the two cards over the same area of the parent, and binds their controls.
    void BuildCards(eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax, eng::Vector2 wordSize,
        int fontSize, std::vector<eng::Connection>& connections);
    /// The first show: the root's word lists, the words remembered (else drawn) and the card of the name last used.
    void WillShowFirstTime(const GameSettings& stored, const DoRUV* root);

    /// First word, one space, second word.
    std::string GetCombinedWord() const;
    /// The pair while drawing, else the typed text cleaned and trimmed; cut to 17.
    std::string GetOperationName() const;
    bool IsRandomMode() const;
    /// Shows one card; typing starts from the remembered name on the first show, else from the pair.
    void ApplyRandomMode(bool showRandomMode, bool firstTime, const std::string& remembered);
    void ReloadGui();
    void GoLeftWord();
    void GoRightWord();
    void GoUndo();
    void GoValueChanged();
    void GoEndEdit();
    /// What leaving forward remembers: the two words shown, and the typed name (none while drawing).
    void Remember(GameSettings& stored, const std::string& name) const;

    /// A word of `source` differing from both words shown whose pair with `otherName` fits the length, within 50
    /// draws (the 50th is taken whatever it is); empty for an empty list.
    std::string GetRandomNameFromList(const std::vector<std::string>& source, const std::string& otherName);
    /// Re-rolls one side, keeping the replaced word for undo.
    void Reroll(bool left, const std::vector<std::string>& source);
    /// Puts the last replaced word back; false when there is nothing to undo.
    bool Undo();
    /// A typed text with the forbidden characters removed and cut to 17 (trimmed when editing ends).
    static std::string Sanitize(const std::string& text, bool trim);

private:
    /// Cleans the field's text in place; the change that cleaning raises comes back and finds nothing to clean.
    void CleanField(bool trim);
    bool m_cleaning = false;
};

} // namespace korvun::game
