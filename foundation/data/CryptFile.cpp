/*
 * Enciphers and deciphers text and whole blocks with AES-CBC through OpenSSL, and supplies the
 * keys for it. The constructor settles key and IV, taking a missing one from the configuration,
 * and checks their lengths, so that EncryptData and DecryptData can pass them straight to the
 * cipher. The static block calls take key and IV as arguments, check them there and leave padding
 * to the caller. Both routes choose the algorithm by key length through CipherForKey, whose
 * fetched ciphers are shared for the whole run.
 */
#include "foundation/data/CryptFile.h"

#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace korvun::engine {

using com::korvunworks::foundation::Error;

namespace {
/// Owns one OpenSSL cipher context.
class CipherContext {
public:
    CipherContext()
        : m_context(EVP_CIPHER_CTX_new())
    {
    }
    // A copy would hold the same pointer, and the second destructor would free it again.
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
    ~CipherContext() { EVP_CIPHER_CTX_free(m_context); }

    EVP_CIPHER_CTX* get() const { return m_context; }
    explicit operator bool() const { return m_context != nullptr; }

private:
    EVP_CIPHER_CTX* m_context;
};

/// The three key sizes' ciphers, fetched once for the run: OpenSSL 3 would otherwise look the algorithm up again
/// at every initialisation, which costs more than enciphering a settings file.
class FetchedCiphers {
public:
    // The order fixes the indices CipherForKey uses: 0 for 128 bits, 1 for 192, 2 for 256. A
    // failed fetch leaves a null entry, which Get replaces and EVP_CIPHER_free accepts.
    FetchedCiphers()
        : m_ciphers { EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr),
            EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr), EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr) }
    {
    }
    FetchedCiphers(const FetchedCiphers&) = delete;
    FetchedCiphers& operator=(const FetchedCiphers&) = delete;
    ~FetchedCiphers()
    {
        for (EVP_CIPHER* cipher : m_ciphers)
            EVP_CIPHER_free(cipher);
    }
    /// The fetched cipher, or the library's built-in one when the fetch failed.
    const EVP_CIPHER* Get(size_t index, const EVP_CIPHER* built_in) const
    {
        return m_ciphers[index] != nullptr ? m_ciphers[index] : built_in;
    }

private:
    EVP_CIPHER* m_ciphers[3];
};

// Null for an unsupported length, which the constructor and CipherBlocks use as their key length
// check.
const EVP_CIPHER* CipherForKey(size_t key_length)
{
    // Built on the first call; the language makes this initialisation happen once even when
    // several threads arrive together.
    static const FetchedCiphers fetched;
    switch (key_length) {
    case 16:
        return fetched.Get(0, EVP_aes_128_cbc());
    case 24:
        return fetched.Get(1, EVP_aes_192_cbc());
    case 32:
        return fetched.Get(2, EVP_aes_256_cbc());
    default:
        return nullptr;
    }
}

/// The shipped default, used only when the configured value is unusable; config/default.json holds the same.
constexpr std::string_view builtInDefaultKey = "5e1a9c07b3d24f86e0c17a5b9d3f2864";

// Walks the text one sequence at a time: the lead byte gives the length and the first bits, and
// each continuation byte adds six more. E2 82 AC starts with 0x2, becomes 0x82, then 0x20AC. An
// empty text is valid.
bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length;
        uint32_t code;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Must precede the loop below, which would otherwise read past the end of a text cut off
        // inside a sequence.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by sequence length; entries 0 and 1 are never used. A code that would fit a
        // shorter sequence is refused: C0 AF gives 0x2F, below the 0x80 that two bytes must reach.
        // Surrogates and codes above 0x10FFFF are refused too.
        const uint32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}
} // namespace

CryptFile::CryptFile(std::optional<Bytes> key, std::optional<Bytes> iv)
{
    if (!key || !iv) {
        // Fetched only when something is missing, so a caller giving both key and IV neither reads
        // the setting nor triggers its log lines.
        const Bytes fallback = defaultKey();
        encryptionKey = key ? std::move(*key) : fallback;
        encryptionIV = iv ? std::move(*iv) : fallback;
    } else {
        encryptionKey = std::move(*key);
        encryptionIV = std::move(*iv);
    }
    if (CipherForKey(encryptionKey.size()) == nullptr)
        throw std::invalid_argument("CryptFile key must be 16, 24 or 32 bytes");
    if (encryptionIV.size() != 16) throw std::invalid_argument("CryptFile IV must be 16 bytes");
}

CryptFile::~CryptFile()
{
    // The vectors are empty after a move, hence the checks. OPENSSL_cleanse is used because a
    // plain memset just before the memory is released may be optimised away.
    if (!encryptionKey.empty()) OPENSSL_cleanse(encryptionKey.data(), encryptionKey.size());
    if (!encryptionIV.empty()) OPENSSL_cleanse(encryptionIV.data(), encryptionIV.size());
}

CryptFile::Bytes CryptFile::EncryptData(std::string_view text) const
{
    CipherContext context;
    // OpenSSL takes lengths as int; the margin of 32 keeps the padded size within that range as
    // well.
    if (!context || text.size() > static_cast<size_t>(INT_MAX - 32)) {
        Log::Error("Unable to encrypt {0} bytes.", static_cast<int64_t>(text.size()));
        return {};
    }
    // Padding adds 1 to 16 bytes, so this is always enough. For 20 bytes of text the buffer has
    // 36, Update writes 16, Final writes 16, and the result is trimmed to 32. An empty text still
    // yields one block, which keeps an empty result free to mean failure.
    Bytes cipher_text(text.size() + 16);
    int written = 0;
    int finished = 0;
    const bool ok = EVP_EncryptInit_ex(context.get(), CipherForKey(encryptionKey.size()), nullptr, encryptionKey.data(),
                        encryptionIV.data())
            == 1
        && EVP_EncryptUpdate(context.get(), cipher_text.data(), &written,
               reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()))
            == 1
        && EVP_EncryptFinal_ex(context.get(), cipher_text.data() + written, &finished) == 1;
    if (!ok) {
        Log::Error("Unable to encrypt {0} bytes.", static_cast<int64_t>(text.size()));
        return {};
    }
    cipher_text.resize(static_cast<size_t>(written + finished));
    return cipher_text;
}

Error<std::string> CryptFile::DecryptData(std::span<const uint8_t> data) const
{
    // Padded output has at least one block, so empty data cannot come from EncryptData.
    if (data.empty() || data.size() % 16 != 0 || data.size() > static_cast<size_t>(INT_MAX - 32))
        return Error<std::string>::Failure("The data is not a whole number of cipher blocks.");
    CipherContext context;
    if (!context) return Error<std::string>::Failure("The cipher could not be set up.");
    std::string plain_text(data.size() + 16, '\0');
    int written = 0;
    int finished = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain_text.data());
    if (EVP_DecryptInit_ex(
            context.get(), CipherForKey(encryptionKey.size()), nullptr, encryptionKey.data(), encryptionIV.data())
            != 1
        || EVP_DecryptUpdate(context.get(), out, &written, data.data(), static_cast<int>(data.size())) != 1)
        return Error<std::string>::Failure("The cipher could not decrypt the data.");
    // Update holds back the last block because it may carry padding; Final checks that padding and
    // releases the remaining text. For 32 bytes of data, written is 16 and finished is 0 to 15.
    if (EVP_DecryptFinal_ex(context.get(), out + written, &finished) != 1)
        return Error<std::string>::Failure("Padding is invalid: wrong key or damaged data.");
    plain_text.resize(static_cast<size_t>(written + finished));
    // A wrong key can by chance produce valid padding, so the text itself is checked as well.
    if (!IsValidUtf8(plain_text)) return Error<std::string>::Failure("The deciphered data is not UTF-8 text.");
    return plain_text;
}

namespace {
// Shared body of EncipherBlocks and DecipherBlocks. Key and IV are checked before the empty case,
// so no blocks with a good key give an empty result, while a bad key gives none.
std::optional<CryptFile::Bytes> CipherBlocks(
    bool encipher, std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> blocks)
{
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (cipher == nullptr || iv.size() != 16 || blocks.size() % 16 != 0 || blocks.size() > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    CipherContext context;
    if (!context) return std::nullopt;
    CryptFile::Bytes out(blocks.size());
    if (blocks.empty()) return out;
    int written = 0;
    // Padding is switched off after initialisation and before any data. Left on, enciphering would
    // add a block that does not fit in out, and deciphering would treat the last block as padded.
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encipher ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1
        || EVP_CipherUpdate(context.get(), out.data(), &written, blocks.data(), static_cast<int>(blocks.size())) != 1)
        return std::nullopt;
    int finished = 0;
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &finished) != 1) return std::nullopt;
    return out;
}
} // namespace

std::optional<CryptFile::Bytes> CryptFile::EncipherBlocks(
    std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> blocks)
{
    return CipherBlocks(true, key, iv, blocks);
}

std::optional<CryptFile::Bytes> CryptFile::DecipherBlocks(
    std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> blocks)
{
    return CipherBlocks(false, key, iv, blocks);
}

CryptFile::Bytes CryptFile::RandomBlock()
{
    Bytes block(16);
    // Throws instead of returning the block, which would still hold its initial zeros.
    if (RAND_bytes(block.data(), static_cast<int>(block.size())) != 1)
        throw std::runtime_error("The cryptographic random source gave no bytes.");
    return block;
}

CryptFile::Bytes CryptFile::defaultKey()
{
    // A missing setting and a malformed one both end at the shipped default, but are logged
    // differently. Neither message contains the configured value.
    const std::optional<std::string> configured = Configuration::Shared().GetString(defaultKeySetting);
    if (configured) {
        if (std::optional<Bytes> key = ParseKey(*configured)) return *key;
        Log::Error("The setting '{0}' is not 32 hexadecimal digits; the shipped default is used.", defaultKeySetting);
    } else {
        Log::Error("The setting '{0}' is missing; the shipped default is used.", defaultKeySetting);
    }
    // The dereference relies on the constant being 32 hexadecimal digits; keep that when changing
    // it.
    return *ParseKey(builtInDefaultKey);
}

std::optional<CryptFile::Bytes> CryptFile::ParseKey(std::string_view hex)
{
    // The fixed even length also keeps hex[i + 1] in range below.
    if (hex.size() != 32) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Bytes key;
    key.reserve(16);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit of a pair is the high half: "a7" gives 10 * 16 + 7 = 167.
        key.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return key;
}

} // namespace korvun::engine
