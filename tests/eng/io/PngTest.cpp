/*
 * Round-trips a small RGBA picture through the PNG writer and reader, then feeds the decoder
 * damaged, overlong and oversized input that it has to refuse with an error. The tests share one
 * constant pixel buffer, and those that touch the disk work inside the fixture's folder. Malformed
 * files are mostly made by encoding a valid image and altering its bytes, so a failing encoder
 * also upsets the decoder tests.
 */
#include "eng/io/Png.h"

#include "eng/io/Files.h"

#include "tests/support/TempFolderTest.h"

namespace {

// The buffer holds 3 * 2 * 4 = 24 bytes, so only dimensions with that product match it.
class PngTest : public test_support::TempFolderTest {
protected:
    // 3 x 2 pixels, top row red, green, blue; bottom row half-transparent white, black, clear.
    const std::vector<uint8_t> pixels = {
        255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, //
        255, 255, 255, 128, 0, 0, 0, 255, 0, 0, 0, 0, //
    };
};

TEST_F(PngTest, PixelsReadBackExactlyWithTheTopRowFirst)
{
    ASSERT_FALSE(eng::WritePng(folder / "grab.png", 3, 2, pixels).HasError());
    eng::IoValue<eng::PngImage> image = eng::ReadPng(folder / "grab.png");
    // An ASSERT ends the test here, so Value() is not read from a failed result.
    ASSERT_FALSE(image.HasError()) << image.ErrorText();
    EXPECT_EQ(image.Value().width, 3);
    EXPECT_EQ(image.Value().height, 2);
    EXPECT_EQ(image.Value().rgba, pixels);
}

TEST_F(PngTest, EncodedBytesStartWithThePngSignature)
{
    eng::IoValue<std::vector<uint8_t>> png = eng::EncodePng(3, 2, pixels);
    ASSERT_FALSE(png.HasError());
    // Guards the indexing below, which would run past the end of a shorter buffer.
    ASSERT_GE(png.Value().size(), 8u);
    EXPECT_EQ(png.Value()[1], 'P');
    EXPECT_EQ(png.Value()[2], 'N');
    EXPECT_EQ(png.Value()[3], 'G');
}

TEST_F(PngTest, WrongPixelCountOrSizeIsRefusedAndWritesNothing)
{
    // 3 x 3 needs 36 bytes and gets 24. The next two calls have matching byte counts: 0 x 2 needs
    // none, and -3 * -2 is again 6 pixels, so only a check of each side can refuse them.
    EXPECT_TRUE(eng::WritePng(folder / "bad.png", 3, 3, pixels).HasError());
    EXPECT_TRUE(eng::WritePng(folder / "bad.png", 0, 2, {}).HasError());
    EXPECT_TRUE(eng::WritePng(folder / "bad.png", -3, -2, pixels).HasError());
    EXPECT_FALSE(eng::FileExists(folder / "bad.png"));
}

TEST_F(PngTest, BrokenOrForeignFilesAreErrorsNotCrashes)
{
    std::vector<uint8_t> png = eng::EncodePng(3, 2, pixels).Value();
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    std::vector<uint8_t> bad_crc_free_garbage = png;
    // Starting at 16 keeps the 8-byte signature and the header chunk's length and type, so the
    // damage begins in the width field.
    for (std::size_t i = 16; i < bad_crc_free_garbage.size(); ++i)
        bad_crc_free_garbage[i] = static_cast<uint8_t>(i * 37);
    const std::vector<uint8_t> bmp_like = { 'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };

    for (const std::vector<uint8_t>& bytes : { truncated, bad_crc_free_garbage, bmp_like, std::vector<uint8_t> {} })
        EXPECT_TRUE(eng::DecodePng(bytes).HasError());
    EXPECT_TRUE(eng::ReadPng(folder / "missing.png").HasError());
}

TEST_F(PngTest, AChunkClaimingMoreBytesThanTheFileHoldsIsRefusedBeforeDecoding)
{
    // A one-pixel image whose second data chunk claims a gigabyte: decoding it would first ask for that much.
    const std::vector<uint8_t> overlong = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
        'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0, 0x1f, 0x15, 0xc4, 0x89, 0, 0, 0, 1, 'I', 'D', 'A', 'T', 0x78, 0x76,
        0xe6, 0x84, 0xe6, 0x40, 0, 0, 0, 'I', 'D', 'A', 'T' };
    eng::IoValue<eng::PngImage> decoded = eng::DecodePng(overlong);
    ASSERT_TRUE(decoded.HasError());
    EXPECT_NE(decoded.ErrorText().find("more than the file holds"), std::string::npos) << decoded.ErrorText();

    std::vector<uint8_t> png = eng::EncodePng(3, 2, pixels).Value();
    // This chunk claims 99 bytes with 4 following, the same overrun as above, but it comes after
    // the end chunk.
    png.insert(png.end(), { 0, 0, 0, 99, 'j', 'u', 'n', 'k', 1, 2, 3, 4 });
    EXPECT_FALSE(eng::DecodePng(png).HasError()) << "bytes after the image's end are not read as chunks";
}

TEST_F(PngTest, AnImageLargerThanTheGameDecodesIsRefusedFromItsHeader)
{
    // A small file may declare any size; the declared size alone decides, before any pixel is decoded.
    const auto with_declared_size = [](uint32_t width, uint32_t height) {
        std::vector<uint8_t> png = eng::EncodePng(1, 1, std::vector<uint8_t>(4, 7)).Value();
        for (int i = 0; i < 4; ++i) {
            // PNG stores both sizes big-endian, width at offset 16 and height at 20: 70000 becomes
            // 0, 1, 0x11, 0x70. The header's checksum is not updated, so the size error has to
            // appear despite the mismatch.
            png[16 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(width >> (24 - 8 * i));
            png[20 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(height >> (24 - 8 * i));
        }
        return png;
    };
    const struct {
        uint32_t width;
        uint32_t height;
        const char* named;
    } cases[] = {
        { eng::kMaxImageSide + 1, 1, "16385 x 1 pixels" },
        { 1, 70000, "1 x 70000 pixels" },
        { 10000, 10000, "10000 x 10000 pixels" }, // each side fits, the total does not
        { 0xFFFFFFFFu, 0xFFFFFFFFu, "4294967295 x 4294967295 pixels" },
    };
    for (const auto& each : cases) {
        eng::IoValue<eng::PngImage> decoded = eng::DecodePng(with_declared_size(each.width, each.height));
        ASSERT_TRUE(decoded.HasError()) << each.named;
        EXPECT_NE(decoded.ErrorText().find("Image too large"), std::string::npos) << decoded.ErrorText();
        EXPECT_NE(decoded.ErrorText().find(each.named), std::string::npos) << decoded.ErrorText();
    }

    // A zero side gives a total of 0, which no upper limit catches.
    eng::IoValue<eng::PngImage> no_pixels = eng::DecodePng(with_declared_size(0, 5));
    ASSERT_TRUE(no_pixels.HasError());
    EXPECT_NE(no_pixels.ErrorText().find("0 x 5 pixels"), std::string::npos) << no_pixels.ErrorText();

    // The limit is inclusive: 16384 wide must still decode, and two rows keep the buffer at 131072
    // bytes.
    const std::vector<uint8_t> widest(static_cast<std::size_t>(eng::kMaxImageSide) * 2 * 4, 200);
    eng::IoValue<eng::PngImage> at_the_cap = eng::DecodePng(eng::EncodePng(eng::kMaxImageSide, 2, widest).Value());
    ASSERT_FALSE(at_the_cap.HasError()) << at_the_cap.ErrorText();
    EXPECT_EQ(at_the_cap.Value().rgba, widest);
}

} // namespace
