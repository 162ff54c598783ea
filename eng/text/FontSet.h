#pragma once

#include "eng/text/Font.h"
#include "eng/text/TextSettings.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// The font files of a set: one face per script family and style, then faces for the scripts those lack.
struct FontFiles {
    std::string latin_regular;
    std::string latin_bold;
    std::string arabic_regular;
    std::string arabic_bold;
    std::string latin_italic; ///< Empty: italic text takes the upright face.
    std::string latin_bold_italic;
    /// Faces tried, in order, for characters the faces above lack (Thai, Hebrew, Devanagari, CJK...); files that
    /// are missing are left out without a message.
    std::vector<std::string> fallbacks;

    /// The faces Debian installs with fonts-dejavu-core and fonts-noto-core, for Chinese and Japanese
    /// fonts-noto-cjk or fonts-droid-fallback, for Korean (which the latter lacks) fonts-nanum: each found at run
    /// time, whichever are there.
    static FontFiles SystemDefaults();
};

/// Which face draws a character: Arabic letters take the Arabic face, everything else the Latin one, each in the
/// asked style; a face without the character hands it on to the other faces. Owns its faces.
class FontSet {
public:
    /// Reports each file that cannot be opened once, on the console. Those faces stay empty and their characters
    /// fall back to other faces, or lay out as zero-width glyphs when none is left.
    explicit FontSet(const FontFiles& files);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    static constexpr int32_t NO_FACE = -1;
    /// Faces 0..5 are the styled ones (latin regular, bold, arabic regular, bold, latin italic, bold italic),
    /// the fallbacks follow.
    int32_t FaceCount() const { return static_cast<int32_t>(m_faces.size()); }

    /// The face index for a character written in the given script (ISO 15924 tag), or NO_FACE.
    int32_t ChooseFace(char32_t code, uint32_t script, FontStyle style) const;
    Font* Face(int32_t index) const; ///< Null for NO_FACE and for a face whose file is missing.

    /// Line metrics of the set at a size, from its first face present: the pixels above the baseline, and from one
    /// baseline to the next. With no face at all, 0.8 and 1.2 of the size.
    float Ascent(float pixel_size) const;
    float LineHeight(float pixel_size) const;

    /// Unshaped advance of one character at a size, pixels: what a caller measuring a text character by character
    /// adds up.
    float Advance(char32_t code, FontStyle style, float pixel_size) const;

    const std::vector<std::string>& MissingFiles() const { return m_missing_files; }

private:
    std::vector<std::unique_ptr<Font>> m_faces;
    std::vector<std::string> m_missing_files;
};

/// The script a character belongs to as an ISO 15924 tag ('Zyyy' for spaces and punctuation, 'Zinh' for marks).
uint32_t ScriptOf(char32_t code);

/// Four-byte tag of the Arabic script.
uint32_t ArabicScript();

} // namespace eng
