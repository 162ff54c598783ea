#pragma once

#include "foundation/core/Language.h"

#include <optional>
#include <string_view>

namespace platform {

/// The device's system language, as a phone reports it: here the desktop's locale settings (LC_ALL, then
/// LC_MESSAGES, then LANG). A locale naming no language the platform knows, or none at all, is None.
korvun::engine::DeviceLanguage SystemDeviceLanguage();

/// The device language a locale name such as "de_DE.UTF-8", "zh_TW" or "pt-BR" stands for.
korvun::engine::DeviceLanguage DeviceLanguageOfLocale(std::string_view locale);

} // namespace platform
