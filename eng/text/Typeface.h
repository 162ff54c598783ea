#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/text/FontSet.h"

#include <string>

namespace eng {

/// A font the game ships for its labels, named by path in a label's font field ("fonts/Headline" is
/// data/fonts/Headline.ttf or .otf, with Headline-Bold, Headline-Italic and Headline-BoldItalic beside it when the
/// styles have faces of their own). Its faces draw the Latin, Greek and Cyrillic text of each style; the engine's
/// faces still draw the scripts it lacks (Arabic, Thai, CJK...).
struct Typeface {
    std::string name;
    std::string regular; ///< File of the upright face.
    std::string bold; ///< Empty: bold text takes the upright face.
    std::string italic; ///< Empty: italic text takes the family's other styles.
    std::string bold_italic; ///< Empty: as italic.

    /// The engine's font files with this typeface's faces in place of the Latin ones.
    FontFiles Over(const FontFiles& base) const;
    /// Which faces these are (two typefaces of the same files draw alike).
    std::string Key() const { return regular + '\n' + bold + '\n' + italic + '\n' + bold_italic; }
};
ENG_ASSET(Typeface, "Font")

} // namespace eng
