/*
 * Turns a locale name into a device language, and finds the system's locale name in the
 * environment. The name is brought to one spelling before its language part is looked up; Chinese
 * is settled first, by region or script, because its one code stands for two device languages.
 */
#include "platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace platform {

using korvun::engine::DeviceLanguage;

DeviceLanguage DeviceLanguageOfLocale(std::string_view locale)
{
    // Drops the encoding and modifier; the next steps fold case and separators, so "pt-BR" becomes
    // "pt_br" and is looked up as "pt".
    std::string name(locale.substr(0, locale.find_first_of(".@")));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::replace(name.begin(), name.end(), '-', '_');
    const std::string language = name.substr(0, name.find('_'));
    if (language == "zh") {
        // "zh-Hant" and "zh_TW" are Traditional; "zh_CN" and a bare "zh" fall to Simplified.
        const bool traditional = name.find("_tw") != std::string::npos || name.find("_hk") != std::string::npos
            || name.find("_mo") != std::string::npos || name.find("hant") != std::string::npos;
        return traditional ? DeviceLanguage::ChineseTraditional : DeviceLanguage::ChineseSimplified;
    }
    static constexpr std::array<std::pair<std::string_view, DeviceLanguage>, 16> codes { {
        { "en", DeviceLanguage::English },
        { "de", DeviceLanguage::German },
        { "fr", DeviceLanguage::French },
        { "es", DeviceLanguage::Spanish },
        { "it", DeviceLanguage::Italian },
        { "pt", DeviceLanguage::Portuguese },
        { "ja", DeviceLanguage::Japanese },
        { "ko", DeviceLanguage::Korean },
        { "ru", DeviceLanguage::Russian },
        { "tr", DeviceLanguage::Turkish },
        { "nl", DeviceLanguage::Dutch },
        { "uk", DeviceLanguage::Ukrainian },
        { "pl", DeviceLanguage::Polish },
        { "cs", DeviceLanguage::Czech },
        { "hu", DeviceLanguage::Hungarian },
        { "th", DeviceLanguage::Thai },
    } };
    for (const auto& [code, device] : codes)
        if (language == code) return device;
    return DeviceLanguage::None;
}

DeviceLanguage SystemDeviceLanguage()
{
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(variable);
        // The first variable with a value decides, even when it names no known language: LC_ALL=C
        // with LANG=de_DE gives None.
        if (value != nullptr && *value != '\0') return DeviceLanguageOfLocale(value);
    }
    return DeviceLanguage::None;
}

} // namespace platform
