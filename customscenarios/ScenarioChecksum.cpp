/*
 * Computes the keyed checksum that Scenario::ValidateChecksum compares with a script's stored
 * hash, using the key that ScenarioChecksumKey takes from the configuration.
 */
#include "customscenarios/ScenarioChecksum.h"

#include "foundation/core/Configuration.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <stdexcept>

namespace com::korvunworks::foundation {

namespace {

/// The key of a build whose configuration lacks the setting; the shipped defaults name the same one.
constexpr std::string_view kFallbackChecksumKey = "kv7s";

} // namespace

std::string ScenarioChecksum(std::string_view text, std::string_view key)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    const unsigned char* made = HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()),
        reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &length);
    // A null result means no digest was written, so it throws rather than return an empty
    // checksum.
    if (made == nullptr) throw std::runtime_error("HMAC-MD5 is not available");
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte comes first: 0xa5 gives 'a', then '5'. The 16 bytes of MD5
        // make 32 digits.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

std::string ScenarioChecksumKey()
{
    return korvun::engine::Configuration::Shared()
        .GetString("Scenario.checksumKey")
        .value_or(std::string(kFallbackChecksumKey));
}

} // namespace com::korvunworks::foundation
