/*
 * Keeps labels translated and, for right-to-left languages, turns their text into display order
 * before the base label lays it out. The first enable takes the label's current text as the
 * English key; after that, each language switch translates from that key again, not from what is
 * shown. Right-to-left text is reversed as a whole, has its digits, Latin words and tags turned
 * back, is shaped word by word, wrapped to the label's width and joined with the lines in reading
 * order. A second component reorders sibling objects and row alignment to suit the reading
 * direction.
 */
#include "foundation/data/LocalizedText.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/text/ArabicLetterShaper.h"
#include "eng/text/Utf8.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::engine {

namespace {

// Tag and placeholder delimiters. ReverseUnReversables uses them both as the two ends of a span to
// turn back and as the end of a digit or Latin run.
bool IsMarkup(char32_t c)
{
    return c == U'<' || c == U'>' || c == U'{' || c == U'}';
}

/// A decimal digit of any script: ASCII, Arabic-Indic, Extended Arabic-Indic, Devanagari and the full-width
/// forms, the scripts of the game's languages.
bool IsDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)
        || (c >= 0x0966 && c <= 0x096F) || (c >= 0xFF10 && c <= 0xFF19);
}

// ASCII letters only, so an accented letter ends a Latin run in ReverseUnReversables.
bool IsLatin(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

/// Replaces every a with b and every b with a, through a temporary text.
std::string Exchange(std::string text, std::string_view a, std::string_view b)
{
    // The search resumes behind the inserted text. Without that, replacing "<" with "</" would
    // find its own output again and never finish.
    auto replace_all = [](std::string& s, std::string_view from, std::string_view to) {
        for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
            s.replace(at, from.size(), to);
    };
    // The placeholder keeps the two passes apart: without it, the a's turned into b would be
    // turned straight back. When b is part of a, as "<" is of "</", the longer text has to be
    // passed as a so that it is hidden first. "</b>x<b>" then becomes "<b>x</b>".
    constexpr std::string_view TEMPORARY = "rEpLaCephrase";
    replace_all(text, a, TEMPORARY);
    replace_all(text, b, a);
    replace_all(text, TEMPORARY, b);
    return text;
}

// Keeps empty parts and returns at least one part, even for an empty text, so joining the parts
// with the separator gives the text back.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Reverses code points, not bytes; reversing the UTF-8 bytes would break every multi-byte letter.
std::string Reversed(const std::string& text)
{
    std::u32string chars = eng::DecodeUtf8(text);
    std::reverse(chars.begin(), chars.end());
    return eng::EncodeUtf8(chars);
}

} // namespace

// The language-switch connection is not copied, because its callback captures the source object.
// The copy makes its own in OnCreated.
LocalizedText::LocalizedText(const LocalizedText& other)
    : eng::Label(other)
    , neverLocalize(other.neverLocalize)
    , disableBestFitForSomeLanguages(other.disableBestFitForSomeLanguages)
    , isLocalized(other.isLocalized)
    , dontReformatRTL(other.dontReformatRTL)
    , dontRightAlignRTL(other.dontRightAlignRTL)
    , leftAlignmentRTL(other.leftAlignmentRTL)
    , dontReverseRTL(other.dontReverseRTL)
    , alreadyLineBrokenRTL(other.alreadyLineBrokenRTL)
    , alreadyLineBrokenRTLMultiLine(other.alreadyLineBrokenRTLMultiLine)
    , mightHaveNewLines(other.mightHaveNewLines)
    , isEntirelyEnglish(other.isEntirelyEnglish)
    , defaultAnchor(other.defaultAnchor)
    , englishCache(other.englishCache)
    , cacheBestFit(other.cacheBestFit)
{
}

// The target keeps its existing language-switch connection, whose callback already points to this
// object.
LocalizedText& LocalizedText::operator=(const LocalizedText& other)
{
    if (this != &other) {
        eng::Label::operator=(other);
        LocalizedText copy(other);
        neverLocalize = copy.neverLocalize;
        disableBestFitForSomeLanguages = copy.disableBestFitForSomeLanguages;
        isLocalized = copy.isLocalized;
        dontReformatRTL = copy.dontReformatRTL;
        dontRightAlignRTL = copy.dontRightAlignRTL;
        leftAlignmentRTL = copy.leftAlignmentRTL;
        dontReverseRTL = copy.dontReverseRTL;
        alreadyLineBrokenRTL = copy.alreadyLineBrokenRTL;
        alreadyLineBrokenRTLMultiLine = copy.alreadyLineBrokenRTLMultiLine;
        mightHaveNewLines = copy.mightHaveNewLines;
        isEntirelyEnglish = copy.isEntirelyEnglish;
        defaultAnchor = copy.defaultAnchor;
        englishCache = copy.englishCache;
        cacheBestFit = copy.cacheBestFit;
    }
    return *this;
}

bool LocalizedText::CurrentLanguageIsRightToLeft() const
{
    return Locale::CurrentLanguage().rightToLeft;
}

// Expects text that is already translated. Before isLocalized is set the text is stored
// unformatted, which lets OnEnabled read it back as the English key even in a right-to-left
// language.
void LocalizedText::SetText(std::string text)
{
    // A formatted text is already in display order: the layout must take it as given, not reorder it again.
    if (CurrentLanguageIsRightToLeft() && isLocalized) {
        direction = eng::TextDirection::Visual;
        eng::Label::SetText(FormatRightToLeft(std::move(text)));
        return;
    }
    direction = eng::TextDirection::FirstStrong;
    eng::Label::SetText(std::move(text));
}

void LocalizedText::SetEnglishText(std::string text)
{
    englishCache = std::move(text);
    ReLocalise();
}

// Translates from englishCache because the shown text may already be a translation or reordered,
// and neither is a key. A label that has not been localised yet, or never is, keeps its text and
// gets just the best-fit update.
void LocalizedText::ReLocalise()
{
    if (isLocalized && !neverLocalize) {
        SetText(Locale::Text(englishCache));
        UpdateAlignment();
    }
    ConfigureBestFit();
}

void LocalizedText::UpdateAlignment()
{
    using A = eng::TextAlignment;
    const bool rtl = CurrentLanguageIsRightToLeft();
    // Mirrors left alignments to the right and leaves centred ones alone. An alignment that is
    // already mirrored matches no case, so repeated calls change nothing more.
    if (rtl && !dontRightAlignRTL && !leftAlignmentRTL) {
        if (alignment == A::UpperLeft)
            alignment = A::UpperRight;
        else if (alignment == A::MiddleLeft)
            alignment = A::MiddleRight;
        else if (alignment == A::LowerLeft)
            alignment = A::LowerRight;
    } else if (rtl && leftAlignmentRTL) {
        if (alignment == A::UpperRight)
            alignment = A::UpperLeft;
        else if (alignment == A::MiddleRight)
            alignment = A::MiddleLeft;
        else if (alignment == A::LowerRight)
            alignment = A::LowerLeft;
    } else {
        // Reached for left-to-right languages and for right-to-left ones with dontRightAlignRTL
        // alone; it undoes the mirroring of an earlier right-to-left language.
        alignment = defaultAnchor;
    }
}

void LocalizedText::ConfigureBestFit()
{
    if (disableBestFitForSomeLanguages && !Locale::CurrentLanguage().prefers_best_fit) {
        // The original setting is saved once. On a second call bestFit is already the forced
        // false, and saving that would lose a true that the other branch has to restore.
        if (!cacheBestFit) cacheBestFit = bestFit;
        bestFit = false;
    } else if (cacheBestFit) {
        bestFit = *cacheBestFit;
    }
}

void LocalizedText::OnCreated()
{
    // FormatRightToLeft looks at the multi-line flag just inside its already-broken branch, so the
    // first flag has to imply the second.
    if (alreadyLineBrokenRTLMultiLine) alreadyLineBrokenRTL = true;
    ConfigureBestFit();
    if (!HasFont())
        Log::Once("Font is missing for object with name '{0}' at path: '{1}'", GetEntity().name,
            korvun::Utils::GetObjectPath(&GetEntity()));
    m_language_switched = Locale::LanguageSwitched().Connect([this] { ReLocalise(); });
}

void LocalizedText::OnEnabled()
{
    // Runs once per label: on a later enable Text() would return the translation, which must not
    // become the key. The order matters too: the anchor is saved before UpdateAlignment changes
    // it, and isLocalized is set before SetText, which formats right-to-left text only when it is
    // true.
    if (!isLocalized && !neverLocalize) {
        defaultAnchor = alignment;
        isLocalized = true;
        englishCache = Text();
        SetText(Locale::Text(englishCache));
        UpdateAlignment();
    }
    eng::Label::OnEnabled();
    ConfigureBestFit();
}

// Reversed undoes the whole-text reversal for this word before shaping. It also flips runs that
// were already readable, so "123" becomes "321", which is why ReverseUnReversables runs again
// afterwards.
std::string LocalizedText::FixWord(const std::string& word)
{
    std::u32string fixed = eng::ArabicLetterShaper::ShapeLine(eng::DecodeUtf8(Reversed(word)));
    ReverseUnReversables(fixed);
    return eng::EncodeUtf8(fixed);
}

std::string LocalizedText::FormatRightToLeft(std::string textRtL)
{
    if (isEntirelyEnglish) return FixTitlePeriods(std::move(textRtL));
    // Traced for "<b>x</b>": reversing gives ">b/<x>b<", ReverseUnReversables makes that
    // "</b>x<b>", and the swap of opening and closing forms restores "<b>x</b>".
    if (!dontReverseRTL) {
        std::u32string chars = eng::DecodeUtf8(textRtL);
        std::reverse(chars.begin(), chars.end());
        ReverseUnReversables(chars);
        textRtL = SwapSpecialCharacters(eng::EncodeUtf8(chars));
    }
    if (mightHaveNewLines && textRtL.find('\n') != std::string::npos) alreadyLineBrokenRTL = true;
    // A mirrored parent would show the glyphs backwards; a local x scale of -1 cancels that. This
    // replaces the label's own local scale in all three axes.
    if (GetTransform().LossyScale().x < 0) GetTransform().SetLocalScale({ -1, 1, 1 });

    std::vector<std::string> words = Split(textRtL, ' ');
    std::string result;
    if (dontReformatRTL) {
        for (const std::string& word : words)
            result += " " + FixWord(word);
    } else if (HasFont() && words.size() >= 2) {
        // The text is reversed by now, so the word read first is the last element. BreakIntolines
        // and CombineLines both walk backwards for that reason.
        std::string joined;
        for (size_t i = 0; i < words.size(); ++i) {
            words[i] = FixWord(words[i]);
            joined += (i == 0 ? "" : " ") + words[i];
        }
        std::vector<std::string> lines;
        if (alreadyLineBrokenRTL) {
            lines = Split(joined, '\n');
            if (alreadyLineBrokenRTLMultiLine)
                lines = LineBrokenMultiLine(lines);
            else
                for (std::string& line : lines)
                    line += "\n ";
        } else {
            lines = BreakIntolines(words, joined);
        }
        result = CombineLines(lines, joined);
    } else {
        std::u32string fixed = eng::ArabicLetterShaper::ShapeLine(eng::DecodeUtf8(Reversed(textRtL)));
        ReverseUnReversables(fixed);
        result = eng::EncodeUtf8(fixed);
    }
    return FixTitlePeriods(ColourFixerRightToLeft(std::move(result)));
}

// Turns back, in place, the spans that must read left to right inside reversed text: tags,
// placeholders, numbers and Latin phrases. In "m 432,1" the "m" stays, the space is skipped and
// "432,1" becomes "1,234".
void LocalizedText::ReverseUnReversables(std::u32string& chars)
{
    bool digitRun = false;
    bool latinRun = false;
    const size_t n = chars.size();
    size_t i = 0;
    while (i < n) {
        const char32_t c = chars[i];
        const bool latin = IsLatin(c) || c == U'\'';
        if (!IsMarkup(c) && !IsDigit(c) && !latin) {
            ++i;
            continue;
        }
        if (latin) latinRun = true;
        if (IsDigit(c)) digitRun = true;
        if (i + 1 == n) {
            ++i;
            continue;
        }
        bool stopped = false;
        size_t end = i;
        size_t j = i + 1;
        for (; j < n; ++j) {
            const char32_t d = chars[j];
            const bool last = j + 1 == n;
            bool stop = IsMarkup(d);
            // Commas and points belong to a number, so "432,1" is turned as one piece. The last
            // character of the text also ends the run, as nothing follows to stop it.
            if (!stop && digitRun) stop = !(IsDigit(d) || d == U',' || d == U'.') || last;
            if (!stop && !digitRun && latinRun) {
                // Spaces, apostrophes and points continue a Latin run, so a phrase is turned as a
                // whole: "kroY weN" becomes "New York", not "York New".
                const bool continues = IsLatin(d) || d == U' ' || d == U'\'' || d == U'.';
                stop = !continues || last;
            }
            if (!stop) continue;
            stopped = true;
            if (digitRun && !last) {
                digitRun = false;
                end = j - 1;
            } else if (latinRun && !last) {
                // One trailing space or point stays outside the run, where it still separates the
                // phrase from the next word. The run starts with a letter or an apostrophe, so j -
                // 2 cannot fall before i.
                end = (chars[j - 1] == U'.' || chars[j - 1] == U' ') ? j - 2 : j - 1;
                latinRun = false;
            } else {
                end = j;
            }
            break;
        }
        // Reached by a markup character with no other one after it; it is stepped over alone.
        if (!stopped) {
            ++i;
            continue;
        }
        if (end >= i)
            std::reverse(
                chars.begin() + static_cast<std::ptrdiff_t>(i), chars.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        i = std::max(end + 1, i + 1);
    }
}

// Reversal leaves brackets facing the wrong way, "( )" becoming ") (", and swapping each pair
// makes them enclose their content again.
std::string LocalizedText::SwapSpecialCharacters(std::string text)
{
    text = Exchange(std::move(text), "</", "<");
    text = Exchange(std::move(text), "(", ")");
    return Exchange(std::move(text), "[", "]");
}

// Fills lines greedily from the last word, which is read first. With a width of 100 and three
// words of 40, the last two make 80 and the first reaches 120, so a break is marked before the
// second word. The stored lines are then the first word alone, followed by the other two.
std::vector<std::string> LocalizedText::BreakIntolines(std::vector<std::string>& words, const std::string&)
{
    std::vector<bool> breakBefore(words.size(), false);
    int lineBreakCount = 0;
    float lineWidth = 0;
    // Texts are often written before the interface's layout step has placed the label: place it now.
    eng::UiRect* rect = Rect();
    if (rect) rect->ForceUpdate();
    // Without a rect the width is 0 and every word gets a line of its own.
    const float width = rect ? rect->Size().x : 0.0f;
    size_t previous = words.size();
    for (size_t w = words.size(); w-- > 0;) {
        // The added space separates the words once CreateLines joins them, and it counts towards
        // the line's width.
        words[w] += " ";
        const std::u32string chars = eng::DecodeUtf8(words[w]);
        bool broke = false;
        for (size_t k = 0; k < chars.size(); ++k) {
            lineWidth += CharacterAdvance(chars[k]);
            if (lineWidth < width || broke) continue;
            // The word read first has nothing before it to break from, so it stays on its line
            // even when it is too wide.
            if (previous != words.size()) {
                breakBefore[previous] = true;
                ++lineBreakCount;
                lineWidth = 0;
                // Allows one break per word; otherwise a word wider than the label would be
                // measured again forever.
                broke = true;
                k = static_cast<size_t>(-1); // measure this word again from its first character
            }
        }
        previous = w;
    }
    return CreateLines(words, breakBefore, lineBreakCount);
}

std::vector<std::string> LocalizedText::CreateLines(
    const std::vector<std::string>& words, const std::vector<bool>& breakBefore, int lineBreakCount)
{
    std::vector<std::string> lines(static_cast<size_t>(lineBreakCount) + 1);
    size_t line = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        if (breakBefore[w] && w > 0 && line + 1 < lines.size()) ++line;
        lines[line] += words[w];
    }
    // A single line gets no newline, so a text that fits does not gain an empty line.
    if (lines.size() >= 2)
        for (std::string& text : lines)
            text += "\n";
    return lines;
}

std::vector<std::string> LocalizedText::LineBrokenMultiLine(const std::vector<std::string>& lines)
{
    std::vector<std::string> all;
    for (const std::string& line : lines) {
        std::vector<std::string> pieces = Split(line, ' ');
        std::vector<std::string> broken = BreakIntolines(pieces, line);
        // The front piece is shown last, because CombineLines reverses the order, so this newline
        // separates the paragraph from the next one.
        if (!broken.empty()) broken.front() += "\n";
        all.insert(all.end(), broken.begin(), broken.end());
    }
    return all;
}

// Joins from the last line to the first, putting the words read first on top. Tags are repaired
// per line beforehand, since wrapping can separate an opening tag from its closing one.
std::string LocalizedText::CombineLines(const std::vector<std::string>& lines, const std::string&)
{
    std::string combined;
    for (size_t i = lines.size(); i-- > 0;)
        combined += FixBrokenTags(lines[i]);
    return combined;
}

std::string LocalizedText::FixBrokenTags(std::string line)
{
    auto replace_all = [](std::string s, std::string_view from, std::string_view to) {
        for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
            s.replace(at, from.size(), to);
        return s;
    };
    const size_t first_open = line.find('<');
    const size_t first_close = line.find('>');
    // A line whose first tag is a closing one gets the opening form in front: "x</b> y" becomes
    // "<b>x</b> y".
    if (first_open != std::string::npos && first_close != std::string::npos && first_close > first_open
        && line.compare(first_open, 2, "</") == 0)
        line = replace_all(line.substr(first_open, first_close - first_open + 1), "</", "<") + line;
    const size_t last_open = line.rfind('<');
    const size_t last_close = line.rfind('>');
    // A line whose last tag is an opening one gets the closing form at its end: "a <b>x" becomes
    // "a <b>x</b>".
    if (last_open != std::string::npos && last_close != std::string::npos && last_close > last_open
        && line.compare(last_open, 2, "</") != 0)
        line += replace_all(line.substr(last_open, last_close - last_open + 1), "<", "</");
    return line;
}

std::string LocalizedText::ColourFixerRightToLeft(std::string text)
{
    if (text.find("color") == std::string::npos) return text;
    std::vector<std::string> parts = Split(text, '>');
    constexpr size_t NONE = static_cast<size_t>(-1);
    size_t pending = NONE;
    for (size_t i = 0; i < parts.size(); ++i) {
        // A closing part is exchanged with the latest opening part still waiting. The two tests do
        // not overlap, as "</c" does not contain "<c".
        if (parts[i].find("</c") != std::string::npos && pending != NONE) {
            std::swap(parts[i], parts[pending]);
            pending = NONE;
        } else if (parts[i].find("<c") != std::string::npos) {
            pending = i;
        }
    }
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += " ";
        joined += parts[i];
        if (i + 1 < parts.size()) joined += ">";
    }
    // The reversal in FormatRightToLeft turns "<color=red>x</color>" into "<color>x</color=red>",
    // with the value in the closing form. Exchanging the two forms gives "<color=red>" and
    // "</color>" back.
    return Exchange(std::move(joined), "<c", "</c");
}

std::string LocalizedText::FixTitlePeriods(std::string text)
{
    for (const auto& [from, to] : { std::pair { ".Quellmark", "Quellmark." }, std::pair { ".Morbix", "Morbix." } })
        for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += std::string_view(to).size())
            text.replace(at, std::string_view(from).size(), to);
    return text;
}

// The key, the saved anchor, the saved best fit and isLocalized are not registered: they are
// working state that OnEnabled and ConfigureBestFit fill in.
void LocalizedText::Reflect(eng::Fields& fields)
{
    eng::Label::Reflect(fields);
    fields.Add("neverLocalize", neverLocalize);
    fields.Add("disableBestFitForSomeLanguages", disableBestFitForSomeLanguages);
    fields.Add("dontReformatRTL", dontReformatRTL);
    fields.Add("dontRightAlignRTL", dontRightAlignRTL);
    fields.Add("leftAlignmentRTL", leftAlignmentRTL);
    fields.Add("dontReverseRTL", dontReverseRTL);
    fields.Add("alreadyLineBrokenRTL", alreadyLineBrokenRTL);
    fields.Add("alreadyLineBrokenRTLMultiLine", alreadyLineBrokenRTLMultiLine);
    fields.Add("mightHaveNewLines", mightHaveNewLines);
    fields.Add("isEntirelyEnglish", isEntirelyEnglish);
}

void RightToLeftSwap::OnCreated()
{
    originalOrder.clear();
    // An empty handle still records 0, so that each index in originalOrder matches the same index
    // in swapObjects.
    for (const eng::Handle<eng::Entity>& object : swapObjects)
        originalOrder.push_back(object ? object->GetTransform().GetSiblingIndex() : 0);
}

// The language is read anew at each enable, so a switch made while the component was disabled
// takes effect here.
void RightToLeftSwap::OnEnabled()
{
    SwapPositions();
}

void RightToLeftSwap::SwapPositions()
{
    const bool rtl = Locale::CurrentLanguage().rightToLeft;
    if (IsActiveAndEnabled()) {
        const std::vector<int32_t>& order = rtl ? rtlOrder : originalOrder;
        // Stops at the shorter of the two lists and skips objects that no longer exist, so a short
        // rtlOrder leaves the remaining objects where they are.
        for (size_t i = 0; i < order.size() && i < swapObjects.size(); ++i)
            if (eng::Entity* object = swapObjects[i].Get()) object->GetTransform().SetSiblingIndex(order[i]);
    }
    // Applied even while the component is inactive. Left-to-right languages get UpperLeft, not an
    // alignment remembered from before.
    if (eng::HorizontalLayoutGroup* row = group.Get(); row && swapToRightAnchor)
        row->childAlignment = rtl ? eng::TextAlignment::UpperRight : eng::TextAlignment::UpperLeft;
}

void RightToLeftSwap::Reflect(eng::Fields& fields)
{
    fields.Add("swapObjects", swapObjects);
    fields.Add("rtlOrder", rtlOrder);
    fields.Add("group", group);
    fields.Add("swapToRightAnchor", swapToRightAnchor);
}

} // namespace korvun::engine
