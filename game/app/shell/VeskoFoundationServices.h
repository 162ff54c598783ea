#pragma once

#include "eng/core/Script.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"
#include "foundation/core/Language.h"

#include <functional>

namespace korvun::game {

/// The game's answers to the foundation's service slots: the offered and preferred languages, the localizers,
/// the loggers, the interface sounds, the mixer and the audio settings, and the scenario-sharing account record,
/// which it keeps enciphered in the persistent folder (the session id is the player's secret).
class VeskoFoundationServices : public com::korvunworks::foundation::FoundationServices {
public:
    VeskoFoundationServices();

    /// Puts the game's services in place unless an application's already are: every program that runs the
    /// game calls it once its data folders are set and before anything logs, localises or plays a sound.
    static void Install();

    void SaveUserPreferredlanguage(const std::string& ident) override;
    std::optional<std::string> GetUserPreferredLanguage() override;
    com::korvunworks::foundation::Optional<const korvun::engine::Language*> GetPreferedDeviceLanguage() override;
    std::vector<std::unique_ptr<korvun::engine::ILocalizer>> GetLocalizers(
        const korvun::engine::Language& language) override;
    std::vector<const korvun::engine::Language*> GetAvailableLanguages() override;
    std::vector<std::unique_ptr<korvun::engine::ILog>> GetLoggers() override;
    std::string GetClickSound() override;
    std::string GetClackSound() override;
    com::korvunworks::foundation::AudioMixerAsset GetAudioMixer() override;
    /// The settings' own audio record as it is now; what the sound settings change there is saved with them.
    korvun::engine::AudioSettings GetAudioSettings() override;
    /// The account record read from its enciphered file on first use (an empty one when there is none or it
    /// cannot be read: logged without its contents); callers change it in place.
    std::shared_ptr<com::korvunworks::foundation::KorvunUser::Settings> GetUserSettings() override;
    /// Writes the record enciphered and atomically.
    void SaveUserSettings() override;

    /// The account record's file in the persistent folder.
    static constexpr const char* accountFileName = "korvunaccount.bin";

    /// The device's system language; the platform's by default, replaceable for tests.
    static std::function<korvun::engine::DeviceLanguage()>& DeviceLanguageSource();

private:
    std::shared_ptr<com::korvunworks::foundation::KorvunUser::Settings> m_account;
};

/// The start-up scene's component whose first creation installs the game's services, once per run.
class VeskoFoundationServicesLoader : public eng::Script {
public:
    VeskoFoundationServicesLoader();
};

/// The analytics service's logger: it sends nothing, and only checks that each message with arguments formats,
/// so a broken text is found at the line that logs it: the raw text and the reason go to the engine console.
/// Verbose messages are checked only where another logger writes them: one that no logger keeps is then never
/// formatted at all.
class AnalyticsLogger : public korvun::engine::ILog {
public:
    explicit AnalyticsLogger(bool verboseWritten = true)
        : m_verboseWritten(verboseWritten)
    {
    }
    bool Takes(korvun::engine::Log::Level level) const override
    {
        return level != korvun::engine::Log::Level::Verbose || m_verboseWritten;
    }
    void LogFormatted(std::string_view color, std::string_view ident, korvun::engine::LogChannel channel,
        std::string_view message, korvun::engine::FormatArgs args) override;
    /// Messages whose text could not be filled with their arguments, this run.
    static int32_t UnformattableMessages();

private:
    const bool m_verboseWritten;
};

} // namespace korvun::game
