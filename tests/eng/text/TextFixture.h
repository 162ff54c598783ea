#pragma once

#include "eng/text/FontSet.h"
#include "eng/text/GlyphAtlas.h"
#include "eng/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace eng::test {

/// The system fonts, an atlas and a layout, as a label would use them.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fonts.MissingFiles().empty()) << "install fonts-dejavu-core, fonts-noto-core"; }

    TextSettings Settings(std::string text, float width = 1000.0f, float height = 1000.0f) const
    {
        TextSettings settings;
        settings.text = std::move(text);
        settings.font_size = 20;
        settings.rect_size = { width, height };
        return settings;
    }

    LaidOutText Lay(const TextSettings& settings) { return layout.Layout(settings, atlas); }
    /// The width of the text's widest word, laid alone on one line at that size.
    float LongestWordWidth(const std::string& text, int32_t size)
    {
        float widest = 0.0f;
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            TextSettings alone = Settings(word, 100000.0f, 100000.0f);
            alone.wrap = false;
            alone.font_size = size;
            widest = std::max(widest, Lay(alone).preferred_width);
        }
        return widest;
    }

    /// Each line's text as code points, logical order.
    static std::vector<std::u32string> LineTexts(const LaidOutText& laid)
    {
        std::vector<std::u32string> lines;
        for (const TextLine& line : laid.lines)
            lines.push_back(
                laid.text.substr(static_cast<size_t>(line.begin), static_cast<size_t>(line.end - line.begin)));
        return lines;
    }

    FontSet fonts { FontFiles::SystemDefaults() };
    GlyphAtlas atlas { fonts };
    TextLayout layout { fonts };
};

} // namespace eng::test
