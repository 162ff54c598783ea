/*
 * Checks how a locale name becomes a device language, and which environment variable supplies that
 * name. The second test changes the environment of the whole process and ends with its three
 * variables unset.
 */
#include "platform/SystemLanguage.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using korvun::engine::DeviceLanguage;

TEST(SystemLanguage, LocaleNamesMapToDeviceLanguages)
{
    // Encoding and modifier suffixes do not matter, and either separator works. The region decides
    // between the two Chinese scripts.
    const std::pair<const char*, DeviceLanguage> cases[] = {
        { "de_DE.UTF-8", DeviceLanguage::German },
        { "en_GB.UTF-8", DeviceLanguage::English },
        { "pt-BR", DeviceLanguage::Portuguese },
        { "zh_TW.UTF-8", DeviceLanguage::ChineseTraditional },
        { "zh_CN", DeviceLanguage::ChineseSimplified },
        { "uk_UA@euro", DeviceLanguage::Ukrainian },
        { "C", DeviceLanguage::None },
        { "POSIX", DeviceLanguage::None },
        { "fa_AF", DeviceLanguage::None },
        { "", DeviceLanguage::None },
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(DeviceLanguageOfLocale(locale), expected) << locale;
}

TEST(SystemLanguage, EnvironmentOrderDecides)
{
    // An empty LC_ALL counts as unset, so LC_MESSAGES is used, ahead of LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(SystemDeviceLanguage(), DeviceLanguage::French);
    // Once it has a value, LC_ALL wins over both others, which are still set.
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(SystemDeviceLanguage(), DeviceLanguage::Japanese);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(SystemDeviceLanguage(), DeviceLanguage::None);
}

} // namespace
} // namespace platform
