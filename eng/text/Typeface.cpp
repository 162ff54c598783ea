#include "eng/text/Typeface.h"

namespace eng {

FontFiles Typeface::Over(const FontFiles& base) const
{
    FontFiles files = base;
    files.latin_regular = regular;
    files.latin_bold = bold.empty() ? regular : bold;
    // Empty italic faces are left out: the set then draws italic text with the family's other styles.
    files.latin_italic = italic;
    files.latin_bold_italic = bold_italic;
    return files;
}

} // namespace eng
