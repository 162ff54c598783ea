#include "eng/io/Png.h"

#include "eng/io/Files.h"

#include "tests/support/TempFolderTest.h"

namespace {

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
    ASSERT_FALSE(image.HasError()) << image.ErrorText();
    EXPECT_EQ(image.Value().width, 3);
    EXPECT_EQ(image.Value().height, 2);
    EXPECT_EQ(image.Value().rgba, pixels);
}

TEST_F(PngTest, EncodedBytesStartWithThePngSignature)
{
    eng::IoValue<std::vector<uint8_t>> png = eng::EncodePng(3, 2, pixels);
    ASSERT_FALSE(png.HasError());
    ASSERT_GE(png.Value().size(), 8u);
    EXPECT_EQ(png.Value()[1], 'P');
    EXPECT_EQ(png.Value()[2], 'N');
    EXPECT_EQ(png.Value()[3], 'G');
}

TEST_F(PngTest, WrongPixelCountOrSizeIsRefusedAndWritesNothing)
{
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
    png.insert(png.end(), { 0, 0, 0, 99, 'j', 'u', 'n', 'k', 1, 2, 3, 4 });
    EXPECT_FALSE(eng::DecodePng(png).HasError()) << "bytes after the image's end are not read as chunks";
}

} // namespace
