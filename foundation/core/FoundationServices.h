#pragma once

#include "foundation/core/AudioSettings.h"
#include "foundation/core/Optional.h"
#include "foundation/server/KorvunUser.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::engine {
class ILocalizer;
class ILog;
class Language;
} // namespace korvun::engine

namespace com::korvunworks::foundation {

/// The audio mixer asset by its resource name; the sound controller resolves it through the resources.
struct AudioMixerAsset {
    std::string name;
};

/// Everything the foundation needs from the application, behind one replaceable provider. The base provider
/// answers each slot with a safe default (most with a fatal-error line at Error level); the application
/// installs its own subclass once through SetupOnce. Main thread only.
class FoundationServices {
public:
    explicit FoundationServices(bool isInitialised);
    FoundationServices(const FoundationServices&) = delete;
    FoundationServices& operator=(const FoundationServices&) = delete;
    virtual ~FoundationServices();

    /// The installed provider; a base provider until the application installs its own.
    static FoundationServices& sharedInstance();

    /// Installs a new T unless an application provider (isInitialised true) is already installed.
    template <std::derived_from<FoundationServices> T>
    requires std::default_initializable<T>
    static void SetupOnce()
    {
        if (!sharedInstance().isInitialised) Install(std::make_unique<T>());
    }

    /// Puts a provider in place whatever is installed (none puts the empty provider back) and returns the one it
    /// replaced, for a program or a test that swaps the platform's services for its own and back.
    static std::unique_ptr<FoundationServices> Replace(std::unique_ptr<FoundationServices> provider);

    virtual void SaveUserPreferredlanguage(const std::string& ident);
    /// The stored language ident, none when never set.
    virtual std::optional<std::string> GetUserPreferredLanguage();
    virtual Optional<const korvun::engine::Language*> GetPreferedDeviceLanguage();
    /// Tried in list order.
    virtual std::vector<std::unique_ptr<korvun::engine::ILocalizer>> GetLocalizers(
        const korvun::engine::Language& language);
    /// In menu order.
    virtual std::vector<const korvun::engine::Language*> GetAvailableLanguages();
    virtual std::vector<std::unique_ptr<korvun::engine::ILog>> GetLoggers();
    /// Resource path of the button click sound.
    virtual std::string GetClickSound();
    /// Resource path of the closing-button sound.
    virtual std::string GetClackSound();
    virtual AudioMixerAsset GetAudioMixer();
    virtual korvun::engine::AudioSettings GetAudioSettings();
    /// The stored account record; callers change it in place, then call SaveUserSettings.
    virtual std::shared_ptr<KorvunUser::Settings> GetUserSettings();
    virtual void SaveUserSettings();

    const bool isInitialised; ///< True for a provider an application installed.

protected:
    /// The fatal-error line of a slot the provider does not serve.
    static void WarnNotImplemented(const char* slot);

private:
    static void Install(std::unique_ptr<FoundationServices> provider);
    static std::unique_ptr<FoundationServices>& Slot();
};

} // namespace com::korvunworks::foundation
