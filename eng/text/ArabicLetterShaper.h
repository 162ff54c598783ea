#pragma once

#include <string>
#include <string_view>

namespace eng {

/// Prepares one line of right-to-left text for a renderer that only lays out left to right, as the localised
/// label does for right-to-left languages: Arabic letters become their contextual presentation forms (isolated,
/// initial, medial, final, and the lam-alef ligatures), and the characters come out in reverse order, except that
/// each run of other characters (Latin letters, digits, punctuation and symbols, with single spaces between Latin
/// letters or digits) keeps the order it had. The brackets (), <> and [] are mirrored.
class ArabicLetterShaper {
public:
    /// UTF-8 in logical order in, UTF-8 in display order out.
    static std::string ShapeLine(std::string_view line);
    static std::u32string ShapeLine(std::u32string_view line);
};

} // namespace eng
