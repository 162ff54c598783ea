/*
 * Reads the credits, legal pages and outside addresses that the information screens show. Credits
 * parses the credit file into lines and CreditText joins them into one marked-up text, while Page
 * and OpenLink each serve a single path or key. Missing data is logged and answered with an empty
 * or substitute result, so callers need no error path of their own.
 */
#include "game/menus/InfoTexts.h"

#include "foundation/core/Configuration.h"
#include "foundation/core/Language.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Fields.h"
#include "eng/core/Screen.h"
#include "eng/io/Json.h"
#include "eng/res/Resources.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

ENG_RECORD(InfoTexts::CreditLine, heading, names)

namespace {
struct CreditFile {
    std::vector<InfoTexts::CreditLine> lines;
};
ENG_RECORD(CreditFile, lines)
} // namespace

std::vector<InfoTexts::CreditLine> InfoTexts::Credits()
{
    const std::optional<std::string> text = eng::Resources::TryLoadText(kCredits);
    if (!text) {
        Log::Error("The credits {0} are missing", kCredits);
        return {};
    }
    CreditFile file;
    // A malformed file gives no lines at all, even if some were read before the error.
    if (const eng::IoResult read = eng::FromJsonText(file, *text); read.HasError()) {
        Log::Error("The credits {0} cannot be read: {1}", kCredits, read.ErrorText());
        return {};
    }
    return file.lines;
}

std::string InfoTexts::CreditText(const std::string& lastNames)
{
    const std::vector<CreditLine> lines = Credits();
    const bool rightToLeft = Locale::CurrentLanguage().rightToLeft;
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        const CreditLine& line = lines[i];
        const bool last = i + 1 == lines.size();
        // The heading stays as stored only when all three hold: last line, right-to-left language
        // and exactly this English text. Renaming that heading in the credit file would send it
        // through localisation again.
        const std::string heading
            = last && rightToLeft && line.heading == "Localisation Team" ? line.heading : Locale::Text(line.heading);
        const std::string names = last && !lastNames.empty() ? Locale::Text(lastNames) : line.names;
        // Breaks go between lines only, so two credit lines give one break and no credits give an
        // empty text.
        if (!text.empty()) text += "\n";
        text += "<b>" + heading + "</b> - " + names;
    }
    return text;
}

std::string InfoTexts::Page(const char* path)
{
    if (std::optional<std::string> text = eng::Resources::TryLoadText(path)) return Locale::Text(*text);
    Log::Error("The page {0} is missing", path);
    return "The page " + std::string(path) + " is missing.";
}

std::string InfoTexts::Link(const char* key)
{
    return korvun::engine::Configuration::Shared().GetString(key).value_or("");
}

void InfoTexts::OpenLink(const char* key)
{
    const std::string address = Link(key);
    if (address.empty()) {
        korvun::engine::Log::Warning("No address is configured for {0}", key);
        return;
    }
    eng::Screen::OpenURL(address);
}

} // namespace korvun::game
