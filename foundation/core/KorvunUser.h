#pragma once

#include <optional>
#include <string>

namespace com::korvunworks::foundation {

/// The account of the scenario-sharing server.
class KorvunUser {
public:
    /// The stored account settings; a new record holds none of them.
    struct Settings {
        std::optional<std::string> sessionId;
        std::optional<std::string> email;
        std::optional<std::string> username;
    };
};

} // namespace com::korvunworks::foundation
