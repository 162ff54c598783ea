/*
 * Checks that CryptFile enciphers text with AES in CBC mode and gets it back, and that bad keys or
 * bad data are reported. Keys are checked when the object is built, where a wrong length throws,
 * while unreadable data is answered as an error value from DecryptData. One test compares against
 * fixed bytes, because a round trip alone would still pass if both directions changed together.
 */
#include "foundation/data/CryptFile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using CipherBytes = CryptFile::Bytes;

// Byte i is first + 7 * i cut to eight bits, so Key(3, 16) begins 3, 10, 17. Two keys with
// different start values, as used here, differ in every byte.
CipherBytes Key(uint8_t first, size_t length)
{
    CipherBytes key(length);
    for (size_t i = 0; i < length; ++i)
        key[i] = static_cast<uint8_t>(first + i * 7);
    return key;
}

class CryptFileRoundTrip : public ::testing::TestWithParam<std::string> { };

TEST_P(CryptFileRoundTrip, DecipheringGivesExactlyTheTextEnciphered)
{
    // The three AES key sizes, 128, 192 and 256 bits. The IV stays at 16 bytes because it matches
    // the block size, not the key.
    for (const size_t key_length : { 16u, 24u, 32u }) {
        const CryptFile crypt(Key(3, key_length), Key(90, 16));
        const CipherBytes cipher_text = crypt.EncryptData(GetParam());
        EXPECT_EQ(cipher_text.size() % 16, 0u);
        EXPECT_GT(cipher_text.size(), GetParam().size()) << "PKCS#7 always adds padding";
        const auto plain = crypt.DecryptData(cipher_text);
        ASSERT_FALSE(plain.HasError()) << plain.error().value_or("");
        EXPECT_EQ(plain.GetValue(), GetParam());
    }
}

// Lengths 15, 16 and 17 surround the block size. A text of 16 bytes fills its block, so the
// padding takes a whole second block and the result has 32 bytes.
INSTANTIATE_TEST_SUITE_P(Texts, CryptFileRoundTrip,
    ::testing::Values(std::string(), std::string("x"), std::string(15, 'a'), std::string(16, 'b'), std::string(17, 'c'),
        std::string("{\"name\":\"Zoë – ✓\"}"), std::string(1000, '{')));

TEST(CryptFile, DefaultKeyServesAsKeyAndIvAndMatchesFilesWrittenWithIt)
{
    const CryptFile crypt;
    EXPECT_EQ(crypt.encryptionKey, crypt.encryptionIV);
    EXPECT_EQ(crypt.encryptionKey, *CryptFile::ParseKey("5e1a9c07b3d24f86e0c17a5b9d3f2864"));
    // {"volume":0.5} enciphered elsewhere with AES-128-CBC under that key and IV.
    const CipherBytes known { 0x31, 0xd6, 0xd4, 0x00, 0x2d, 0x14, 0x36, 0x7e, 0xb8, 0xb0, 0xea, 0x32, 0x60, 0x65, 0x3f,
        0x1d };
    // The text has 14 bytes, so two padding bytes complete the single block. A change to the
    // default key, the mode or the padding breaks this comparison and with it the reading of
    // existing files.
    EXPECT_EQ(crypt.EncryptData("{\"volume\":0.5}"), known);
    EXPECT_EQ(crypt.DecryptData(known).GetValue(), "{\"volume\":0.5}");
}

TEST(CryptFile, AbsentIvIsTheDefaultKey)
{
    const CryptFile crypt(Key(1, 32), std::nullopt);
    EXPECT_EQ(crypt.encryptionKey, Key(1, 32));
    EXPECT_EQ(crypt.encryptionIV, CryptFile::defaultKey());
}

TEST(CryptFile, UnreadableDataIsAnErrorNotAText)
{
    const CryptFile writer(Key(1, 16), Key(2, 16));
    const CipherBytes cipher_text = writer.EncryptData("{\"a\":1,\"b\":[1,2,3]}");

    // Same IV, but a key that differs in every byte, so the key alone causes the failure.
    const CryptFile other_key(Key(9, 16), Key(2, 16));
    EXPECT_TRUE(other_key.DecryptData(cipher_text).HasError());

    CipherBytes damaged = cipher_text;
    // The last byte belongs to the block that holds the padding, so changing it garbles exactly
    // what is checked on the way back.
    damaged.back() ^= 0x5a;
    EXPECT_TRUE(writer.DecryptData(damaged).HasError());

    // The text enciphers to 32 bytes; 29 are left, which is not a whole number of blocks.
    const CipherBytes truncated(cipher_text.begin(), cipher_text.end() - 3);
    EXPECT_TRUE(writer.DecryptData(truncated).HasError());
    // Even an empty text enciphers to one block, so zero bytes cannot be a valid cipher text.
    EXPECT_TRUE(writer.DecryptData(CipherBytes {}).HasError());
}

TEST(CryptFile, KeysOfTheWrongLengthAreRefused)
{
    EXPECT_THROW(CryptFile(Key(1, 15), Key(1, 16)), std::invalid_argument);
    EXPECT_THROW(CryptFile(Key(1, 16), Key(1, 8)), std::invalid_argument);
}

TEST(CryptFile, ParseKeyTakesExactly32HexDigits)
{
    // 32 digits give 16 bytes, so index 15 is the last one. Upper and lower case may be mixed.
    EXPECT_EQ(CryptFile::ParseKey("000102030405060708090A0B0C0D0E0f")->at(15), 0x0f);
    EXPECT_FALSE(CryptFile::ParseKey("0001").has_value());
    EXPECT_FALSE(CryptFile::ParseKey("zz0102030405060708090a0b0c0d0e0f").has_value());
}

} // namespace
} // namespace korvun::engine
