/*
 * Supplies file access rooted in the persistent data folder, the system release text and
 * configured service addresses.
 */
#include "game/app/VeskoUtils.h"

#include "eng/io/Folders.h"
#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"

#include <sys/utsname.h>

namespace korvun::game {

std::unique_ptr<korvun::engine::FileStreamStrategy> VeskoUtils::GetSaveLocationFileStrategy(std::string_view filename)
{
    return std::make_unique<korvun::engine::FileStreamStrategy>(
        std::string(filename), eng::PersistentFolder().string());
}

std::string VeskoUtils::GetOsVersion()
{
    // The lambda runs on the first call only, so a failure's "0" also stays for the whole run.
    static const std::string s_version = [] {
        utsname name {};
        if (uname(&name) != 0) {
            korvun::engine::Log::Exception("linux getosversion");
            return std::string("0");
        }
        return std::string(name.release);
    }();
    return s_version;
}

std::string VeskoUtils::ConfiguredAddress(std::string_view settingPath, const std::optional<std::string>& override)
{
    // An override holding empty text still wins; only an absent one falls back to the
    // configuration.
    std::string address
        = override.value_or(korvun::engine::Configuration::Shared().GetString(settingPath).value_or(""));
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address;
}

} // namespace korvun::game
