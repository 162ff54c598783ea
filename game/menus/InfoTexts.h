#pragma once

#include <string>
#include <vector>

namespace korvun::game {

/// The texts of the information screens that ship as data: the credit lines and the legal pages.
struct InfoTexts {
    static constexpr const char* kCredits = "credits/Credits";
    static constexpr const char* kPrivacyPolicy = "legal/PrivacyPolicy";
    static constexpr const char* kLicences = "legal/Licences";

    struct CreditLine {
        std::string heading;
        std::string names;
    };
    /// The credit lines in their order; none (logged) when the file is missing or malformed.
    static std::vector<CreditLine> Credits();
    /// The credits as the screens show them: "<b>heading</b> - names" per line, headings localised (the
    /// localisation team's in English in right-to-left languages), its names part the localised `lastNames` for
    /// the last line when given.
    static std::string CreditText(const std::string& lastNames);
    /// A legal page's text; a line naming the missing file when it is missing.
    static std::string Page(const char* path);
    /// A configured outside address ("Links.website"); empty when none is set.
    static std::string Link(const char* key);
    /// Opens that configured address in the web browser; an address not configured is logged and nothing opens.
    static void OpenLink(const char* key);
};

} // namespace korvun::game
