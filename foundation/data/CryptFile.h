#pragma once

#include "foundation/core/Error.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// AES in CBC mode with PKCS#7 padding; the key length (16, 24 or 32 bytes) chooses AES-128, -192 or -256 and
/// the IV is one 16-byte block. Keys live in configuration ("CryptFile.defaultKey"), never in a log.
class CryptFile {
public:
    using Bytes = std::vector<uint8_t>;

    /// The name of the setting that holds the default key.
    static constexpr std::string_view defaultKeySetting = "CryptFile.defaultKey";

    /// An absent key or IV is the configured default key (the same 16 bytes serve as both). A key of another
    /// length than 16, 24 or 32 bytes, or an IV of another length than 16, throws std::invalid_argument.
    explicit CryptFile(std::optional<Bytes> key = std::nullopt, std::optional<Bytes> iv = std::nullopt);
    CryptFile(const CryptFile&) = default;
    CryptFile& operator=(const CryptFile&) = default;
    CryptFile(CryptFile&&) = default;
    CryptFile& operator=(CryptFile&&) = default;
    /// Wipes the key material.
    ~CryptFile();

    /// The UTF-8 bytes of the text, enciphered: a positive multiple of 16 bytes. Empty only when the cipher
    /// itself fails (logged).
    Bytes EncryptData(std::string_view text) const;
    /// The deciphered text, padding removed; an error for data that is not whole blocks, does not decipher with
    /// this key (bad padding) or is not UTF-8.
    com::korvunworks::foundation::Error<std::string> DecryptData(std::span<const uint8_t> data) const;

    /// Whole 16-byte blocks enciphered or deciphered in CBC mode without padding (the caller pads); none when
    /// the key is not 16, 24 or 32 bytes, the IV not 16, the data not whole blocks, or the cipher fails.
    static std::optional<Bytes> EncipherBlocks(
        std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> blocks);
    static std::optional<Bytes> DecipherBlocks(
        std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> blocks);
    /// 16 bytes from the cryptographic random source (never a game generator).
    static Bytes RandomBlock();

    /// The configured default key, 16 bytes. A configured value that is not 32 hexadecimal digits is logged
    /// (by setting name only) and the shipped default is used instead.
    static Bytes defaultKey();
    /// 32 hexadecimal digits to 16 bytes; none for anything else.
    static std::optional<Bytes> ParseKey(std::string_view hex);

    Bytes encryptionKey;
    Bytes encryptionIV;
};

} // namespace korvun::engine
