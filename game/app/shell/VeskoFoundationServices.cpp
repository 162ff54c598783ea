#include "game/app/shell/VeskoFoundationServices.h"

#include "game/app/shell/App.h"

#include "eng/core/Console.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SpreadsheetLocalizer.h"
#include "foundation/data/XXXLocalizer.h"
#include "platform/SystemLanguage.h"

#include <atomic>

namespace korvun::game {

using korvun::engine::Language;
using korvun::engine::Locale;

namespace {
std::atomic<int32_t>& Unformattable()
{
    static std::atomic<int32_t> s_count { 0 };
    return s_count;
}
} // namespace

VeskoFoundationServices::VeskoFoundationServices()
    : FoundationServices(true)
{
}

void VeskoFoundationServices::Install()
{
    com::korvunworks::foundation::FoundationServices::SetupOnce<VeskoFoundationServices>();
}

std::function<korvun::engine::DeviceLanguage()>& VeskoFoundationServices::DeviceLanguageSource()
{
    static std::function<korvun::engine::DeviceLanguage()> s_source = platform::SystemDeviceLanguage;
    return s_source;
}

void VeskoFoundationServices::SaveUserPreferredlanguage(const std::string& ident)
{
    GameSettings& settings = App::sharedSettings();
    settings.selectedLanguageIdentifierv2 = ident;
    const com::korvunworks::foundation::Error<> saved = settings.Save();
    if (saved.HasError()) korvun::engine::Log::Error("The chosen language could not be saved: {0}", saved.ErrorText());
}

std::optional<std::string> VeskoFoundationServices::GetUserPreferredLanguage()
{
    const std::string& ident = App::sharedSettings().selectedLanguageIdentifierv2;
    if (ident.empty()) return std::nullopt;
    return ident;
}

com::korvunworks::foundation::Optional<const Language*> VeskoFoundationServices::GetPreferedDeviceLanguage()
{
    const korvun::engine::DeviceLanguage device = DeviceLanguageSource()();
    // Languages without a platform code of their own (the test language, Dari, Pashto) never match.
    if (device != korvun::engine::DeviceLanguage::None)
        for (const Language* language : GetAvailableLanguages())
            if (language->deviceLanguage == device) return language;
    return &Locale::DefaultLanguage();
}

std::vector<std::unique_ptr<korvun::engine::ILocalizer>> VeskoFoundationServices::GetLocalizers(
    const Language& language)
{
    std::vector<std::unique_ptr<korvun::engine::ILocalizer>> localizers;
    localizers.push_back(std::make_unique<korvun::engine::SpreadsheetLocalizer>(
        "generated/Crowdin localization - Quellmark. - default", language));
    localizers.push_back(std::make_unique<korvun::engine::DefaultLocalizer>(language));
    if (language.ident == "annotation") localizers.push_back(std::make_unique<korvun::engine::XXXLocalizer>(language));
    return localizers;
}

std::vector<const Language*> VeskoFoundationServices::GetAvailableLanguages()
{
    return { &Locale::EN(), &Locale::DE(), &Locale::FR(), &Locale::ES(), &Locale::IT(), &Locale::PT(), &Locale::JA(),
        &Locale::KO(), &Locale::ZH_HANS(), &Locale::ZH_HANT(), &Locale::RU(), &Locale::TR(), &Locale::DA(),
        &Locale::PA(), &Locale::NL(), &Locale::UKR(), &Locale::PL(), &Locale::CS(), &Locale::HU(), &Locale::TH() };
}

std::vector<std::unique_ptr<korvun::engine::ILog>> VeskoFoundationServices::GetLoggers()
{
    std::vector<std::unique_ptr<korvun::engine::ILog>> loggers = FoundationServices::GetLoggers();
    loggers.push_back(std::make_unique<AnalyticsLogger>());
    return loggers;
}

std::string VeskoFoundationServices::GetClickSound()
{
    return "audio/buttonclick";
}
std::string VeskoFoundationServices::GetClackSound()
{
    return "audio/buttonclose";
}

com::korvunworks::foundation::AudioMixerAsset VeskoFoundationServices::GetAudioMixer()
{
    // The mixer named MasterMixer, by its resource path.
    return { "foundation/audio/MasterMixer" };
}

korvun::engine::AudioSettings VeskoFoundationServices::GetAudioSettings()
{
    return App::sharedSettings().audio;
}

VeskoFoundationServicesLoader::VeskoFoundationServicesLoader()
{
    [[maybe_unused]] static const bool s_installed = [] {
        VeskoFoundationServices::Install();
        return true;
    }();
}

void AnalyticsLogger::LogFormatted(std::string_view, std::string_view, korvun::engine::LogChannel,
    std::string_view message, korvun::engine::FormatArgs args)
{
    if (args.empty()) return;
    try {
        (void)korvun::engine::FormatWithArgs(message, args);
    } catch (const korvun::engine::FormatError& e) {
        ++Unformattable();
        eng::Console::PrintInfo(message);
        eng::Console::PrintInfo(std::string("Could not format string. Exception: ") + e.what());
    }
}

int32_t AnalyticsLogger::UnformattableMessages()
{
    return Unformattable().load();
}

} // namespace korvun::game
