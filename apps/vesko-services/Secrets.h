#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::services {

/// What the service keeps of a password and a session: never the secret itself. A password is kept as a
/// PBKDF2-HMAC-SHA256 hash under a salt of its own ("pbkdf2-sha256$iterations$salt$hash", hexadecimal), so two
/// equal passwords never look alike and a copied database gives no password away; a session token is random
/// and kept only as its SHA-256 digest.
class Secrets {
public:
    /// A new salted hash of the password; none when the system's random source fails.
    static std::optional<std::string> HashPassword(std::string_view password, int32_t iterations);
    /// Whether the password is the one the kept hash was made from. Takes as long whatever the answer.
    static bool PasswordMatches(std::string_view password, std::string_view kept);
    /// A new session token: 32 random bytes in hexadecimal; none when the random source fails.
    static std::optional<std::string> NewToken();
    /// The digest a token is kept and looked up by.
    static std::string TokenDigest(std::string_view token);
    static std::string Hex(const uint8_t* bytes, size_t size);
};

} // namespace korvun::services
