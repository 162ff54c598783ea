/*
 * Supplies the foundation with this game's languages, localizers, loggers, sounds and settings.
 * Install comes first, called directly or through the loader component's constructor, and the
 * overrides then answer the foundation's requests. The chosen language and the audio settings live
 * in App's shared settings. The account record is read from its file once and then shared as one
 * object, which callers edit before SaveUserSettings writes it back. AnalyticsLogger tries out the
 * formatting of messages and counts those that fail.
 */
#include "game/app/shell/VeskoFoundationServices.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/data/CryptFile.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SpreadsheetLocalizer.h"
#include "foundation/data/XXXLocalizer.h"
#include "platform/CrashReportLog.h"
#include "platform/SystemLanguage.h"

#include <algorithm>
#include <atomic>

namespace korvun::game {

using com::korvunworks::foundation::Error;
using korvun::engine::Language;
using korvun::engine::Locale;

namespace {
// One count serves all AnalyticsLogger objects, and being atomic it stays right when several
// threads log at once.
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
    // The source is handed out by reference, so assigning to the result replaces it for later
    // lookups.
    static std::function<korvun::engine::DeviceLanguage()> s_source = platform::SystemDeviceLanguage;
    return s_source;
}

void VeskoFoundationServices::SaveUserPreferredlanguage(const std::string& ident)
{
    GameSettings& settings = App::sharedSettings();
    settings.selectedLanguageIdentifierv2 = ident;
    // The choice is set in memory before the write; a failed write is logged and not reported to
    // the caller.
    const com::korvunworks::foundation::Error<> saved = settings.Save();
    if (saved.HasError()) korvun::engine::Log::Error("The chosen language could not be saved: {0}", saved.ErrorText());
}

std::optional<std::string> VeskoFoundationServices::GetUserPreferredLanguage()
{
    const std::string& ident = App::sharedSettings().selectedLanguageIdentifierv2;
    // An empty identifier stands for no choice made.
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
    // A device language that is unknown or not offered ends here, so the result is never a null
    // pointer.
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
    // The order matters to the device lookup, which takes the first language with a matching code.
    return { &Locale::EN(), &Locale::DE(), &Locale::FR(), &Locale::ES(), &Locale::IT(), &Locale::PT(), &Locale::JA(),
        &Locale::KO(), &Locale::ZH_HANS(), &Locale::ZH_HANT(), &Locale::RU(), &Locale::TR(), &Locale::DA(),
        &Locale::PA(), &Locale::NL(), &Locale::UKR(), &Locale::PL(), &Locale::CS(), &Locale::HU(), &Locale::TH() };
}

std::vector<std::unique_ptr<korvun::engine::ILog>> VeskoFoundationServices::GetLoggers()
{
    std::vector<std::unique_ptr<korvun::engine::ILog>> loggers = FoundationServices::GetLoggers();
    // Whether a verbose line is written anywhere: the crash report never writes one.
    const bool verbose_written = std::ranges::any_of(
        loggers, [](const auto& logger) { return logger->Takes(korvun::engine::Log::Level::Verbose); });
    // The last lines before a crash go with its report.
    loggers.push_back(std::make_unique<platform::CrashReportLog>());
    // The flag was worked out from the base class's loggers alone, before these two joined the
    // list. When none of them takes verbose lines, this logger turns them down as well.
    loggers.push_back(std::make_unique<AnalyticsLogger>(verbose_written));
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

namespace {
/// The account record as its file holds it.
struct StoredAccount {
    std::string sessionId;
    std::string email;
    std::string username;
};
ENG_RECORD(StoredAccount, sessionId, email, username)

std::optional<std::string> Kept(const std::string& text)
{
    // Saving writes a missing value as an empty text, and this turns it back into none on reading.
    if (text.empty()) return std::nullopt;
    return text;
}
} // namespace

std::shared_ptr<com::korvunworks::foundation::KorvunUser::Settings> VeskoFoundationServices::GetUserSettings()
{
    // The record is created and kept before the file is tried. A missing or unreadable file
    // therefore leaves an empty record in place, and later calls return it without reading again.
    if (m_account) return m_account;
    m_account = std::make_shared<com::korvunworks::foundation::KorvunUser::Settings>();
    const std::filesystem::path file = eng::PersistentFolder() / accountFileName;
    if (!eng::FileExists(file)) return m_account;
    auto bytes = eng::ReadFileBytes(file, 1u << 20);
    // A failed read is carried on as a failed text, so the single check below covers reading,
    // deciphering and parsing.
    auto text = bytes.HasError() ? Error<std::string>::Failure(bytes.ErrorText())
                                 : korvun::engine::CryptFile().DecryptData(bytes.Value());
    StoredAccount stored;
    if (text.HasError() || eng::FromJsonText(stored, text.GetValue()).HasError()) {
        // The reason only: the record's contents are the player's secret.
        korvun::engine::Log::Warning("The scenario account record {0} could not be read: {1}", file.string(),
            text.HasError() ? text.ErrorText() : std::string("it is not an account record"));
        return m_account;
    }
    // The fields are copied only after the whole text parsed, so a broken file never leaves a
    // half-filled record.
    m_account->sessionId = Kept(stored.sessionId);
    m_account->email = Kept(stored.email);
    m_account->username = Kept(stored.username);
    return m_account;
}

void VeskoFoundationServices::SaveUserSettings()
{
    // This loads the record if nobody asked for it yet, so saving first does not replace a
    // readable file with blanks.
    auto account = GetUserSettings();
    const StoredAccount stored { account->sessionId.value_or(""), account->email.value_or(""),
        account->username.value_or("") };
    const auto bytes = korvun::engine::CryptFile().EncryptData(eng::ToJsonText(stored));
    const std::filesystem::path file = eng::PersistentFolder() / accountFileName;
    if (auto written = eng::WriteFileBytesAtomic(file, bytes); bytes.empty() || written.HasError())
        korvun::engine::Log::Error("The scenario account record {0} could not be saved: {1}", file.string(),
            bytes.empty() ? std::string("the cipher failed") : written.ErrorText());
}

VeskoFoundationServicesLoader::VeskoFoundationServicesLoader()
{
    // A static local is initialised once even with several threads, so constructing the component
    // again installs nothing.
    [[maybe_unused]] static const bool s_installed = [] {
        VeskoFoundationServices::Install();
        return true;
    }();
}

void AnalyticsLogger::LogFormatted(std::string_view, std::string_view, korvun::engine::LogChannel,
    std::string_view message, korvun::engine::FormatArgs args)
{
    // A message without arguments is not treated as a format text, so braces in it count as no
    // error.
    if (args.empty()) return;
    try {
        (void)korvun::engine::FormatWithArgs(message, args);
    } catch (const korvun::engine::FormatError& e) {
        // The raw text goes straight to the console, not through Log, so reporting a broken
        // message does not log another one.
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
