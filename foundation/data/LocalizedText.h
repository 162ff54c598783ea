#pragma once

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/text/TextSettings.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::engine {

/// The label every screen uses. Authors type the English text; the first enable in a running game remembers it
/// as the source, shows its localisation and localises again on every language switch. For right-to-left
/// languages the component turns each text it shows into display order itself (reversed, Arabic letters shaped,
/// Latin words, numbers, markup and placeholders turned back, broken into lines by measuring glyphs) and lays it
/// out as given, so every line reads right to left with its first word on the right.
class LocalizedText : public eng::Label {
    ENG_SCRIPT(LocalizedText, 0)

public:
    LocalizedText() = default;
    LocalizedText(const LocalizedText& other);
    LocalizedText& operator=(const LocalizedText& other);

    bool neverLocalize = false; ///< Shown as set in every language, never right-to-left formatted.
    bool disableBestFitForSomeLanguages = false; ///< No best fit in languages that prefer none.
    bool isLocalized = false; ///< Took its English source and shows its localisation.
    bool dontReformatRTL = false; ///< Right to left: no line breaking; words fixed one by one and joined.
    bool dontRightAlignRTL = false; ///< Right to left: keep the authored alignment.
    bool leftAlignmentRTL = false; ///< Right to left: turn right alignment into left.
    bool dontReverseRTL = false; ///< Right to left: skip the first whole-text reversal.
    bool alreadyLineBrokenRTL = false; ///< The text carries its own line breaks; break only at them.
    bool alreadyLineBrokenRTLMultiLine = false; ///< ...and each of its lines may wrap further.
    bool mightHaveNewLines = false; ///< A text with a line break sets alreadyLineBrokenRTL.
    bool isEntirelyEnglish = false; ///< Right-to-left processing skipped (titles' periods are still fixed).
    eng::TextAlignment defaultAnchor = eng::TextAlignment::UpperLeft;
    std::string englishCache; ///< The English source.
    std::optional<bool> cacheBestFit; ///< The authored best fit, saved when it was turned off.

    /// Every write of the shown text: in a right-to-left language a localised label formats it first.
    void SetText(std::string text) override;
    /// Makes the text the English source and shows its localisation.
    void SetEnglishText(std::string text);
    void ReLocalise();
    void UpdateAlignment();
    void ConfigureBestFit();

    std::string FormatRightToLeft(std::string textRtL);
    /// In place, on a text in reversed order: turns back each run that must still read left to right.
    static void ReverseUnReversables(std::u32string& chars);
    static std::string SwapSpecialCharacters(std::string text);
    /// Where lines break, measuring the label's glyphs against its width; the words get trailing spaces.
    std::vector<std::string> BreakIntolines(std::vector<std::string>& words, const std::string& text);
    static std::vector<std::string> CreateLines(
        const std::vector<std::string>& words, const std::vector<bool>& breakBefore, int lineBreakCount);
    std::vector<std::string> LineBrokenMultiLine(const std::vector<std::string>& lines);
    static std::string CombineLines(const std::vector<std::string>& lines, const std::string& textRtL);
    static std::string FixBrokenTags(std::string line);
    static std::string ColourFixerRightToLeft(std::string text);
    static std::string FixTitlePeriods(std::string text);

    void OnCreated() override;
    void OnEnabled() override;
    void Reflect(eng::Fields& fields) override;

private:
    /// Fixes one word: back to logical order, shaped for display, its left-to-right runs turned back.
    static std::string FixWord(const std::string& word);
    bool CurrentLanguageIsRightToLeft() const;

    eng::Connection m_language_switched;
};

/// Reorders the children of a horizontal row for right-to-left languages.
class RightToLeftSwap : public eng::Script {
    ENG_SCRIPT(RightToLeftSwap, 0)

public:
    std::vector<eng::Handle<eng::Entity>> swapObjects;
    std::vector<int32_t> originalOrder; ///< Each object's first place among its siblings.
    std::vector<int32_t> rtlOrder; ///< The place each object takes in a right-to-left language.
    eng::Handle<eng::HorizontalLayoutGroup> group; ///< The row whose child alignment follows the language.
    bool swapToRightAnchor = false;

    void SwapPositions();
    void OnCreated() override;
    void OnEnabled() override;
    void Reflect(eng::Fields& fields) override;
};

} // namespace korvun::engine
