#include "apps/vesko-services/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <vector>

namespace korvun::services {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::optional<std::vector<uint8_t>> FromHex(std::string_view text)
{
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, value, 16);
        if (error != std::errc() || end != text.data() + 2 * i + 2) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(value);
    }
    return bytes;
}

bool Derive(std::string_view password, const std::vector<uint8_t>& salt, int32_t iterations,
    std::array<uint8_t, kHashBytes>& out)
{
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
               static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()), out.data())
        == 1;
}

} // namespace

std::string Secrets::Hex(const uint8_t* bytes, size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

std::optional<std::string> Secrets::HashPassword(std::string_view password, int32_t iterations)
{
    std::vector<uint8_t> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return std::nullopt;
    std::array<uint8_t, kHashBytes> hash {};
    if (!Derive(password, salt, iterations, hash)) return std::nullopt;
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + Hex(salt.data(), salt.size()) + "$"
        + Hex(hash.data(), hash.size());
}

bool Secrets::PasswordMatches(std::string_view password, std::string_view kept)
{
    // scheme$iterations$salt$hash
    const size_t first = kept.find('$');
    const size_t second = first == std::string_view::npos ? first : kept.find('$', first + 1);
    const size_t third = second == std::string_view::npos ? second : kept.find('$', second + 1);
    if (third == std::string_view::npos || kept.substr(0, first) != kScheme) return false;
    int32_t iterations = 0;
    const std::string_view count = kept.substr(first + 1, second - first - 1);
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), iterations);
    if (error != std::errc() || end != count.data() + count.size() || iterations < 1) return false;
    const auto salt = FromHex(kept.substr(second + 1, third - second - 1));
    const auto expected = FromHex(kept.substr(third + 1));
    if (!salt || !expected || expected->size() != kHashBytes) return false;
    std::array<uint8_t, kHashBytes> hash {};
    if (!Derive(password, *salt, iterations, hash)) return false;
    return CRYPTO_memcmp(hash.data(), expected->data(), kHashBytes) == 0;
}

std::optional<std::string> Secrets::NewToken()
{
    std::array<uint8_t, 32> bytes {};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
    return Hex(bytes.data(), bytes.size());
}

std::string Secrets::TokenDigest(std::string_view token)
{
    std::array<uint8_t, EVP_MAX_MD_SIZE> digest {};
    unsigned length = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) return {};
    return Hex(digest.data(), length);
}

} // namespace korvun::services
