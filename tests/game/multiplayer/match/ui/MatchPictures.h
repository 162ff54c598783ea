// What a player sees of a small picture of the match: the game's own file of the picture shown, and its size.
#pragma once

#include "eng/io/Png.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace korvun::game::test {

/// The largest side of the match's icons and card pictures, which are drawn at most a few tens of pixels wide.
inline constexpr int kLargestMatchPicture = 64;

/// The path of the picture an image shows, checked to be a picture of the game's data, square and small: a wide
/// picture squeezed into a tile or an icon reads as a smear. Empty when the image shows nothing.
inline std::string ExpectSmallSquarePicture(const eng::Image* image)
{
    if (image == nullptr || image->sprite == nullptr) {
        ADD_FAILURE() << "no picture shown";
        return {};
    }
    const std::string path = eng::Resources::PathOf(image->sprite.get()).value_or("");
    const eng::IoValue<eng::PngImage> read
        = eng::ReadPng(std::filesystem::path(VESKO_SOURCE_DIR) / "data" / (path + ".png"));
    if (read.HasError()) {
        ADD_FAILURE() << "'" << path << "' is not a picture of the game's data: " << read.ErrorText();
        return path;
    }
    const eng::PngImage& picture = read.Value();
    EXPECT_EQ(picture.width, picture.height) << path << " is not square";
    EXPECT_LE(picture.width, kLargestMatchPicture) << path << " is too large";
    return path;
}

} // namespace korvun::game::test
