/*
 * Holds the one shared provider and the base answers given while no application provider is in
 * place. Callers reach the current provider through sharedInstance(), which dereferences the
 * unique_ptr in Slot(); Install and Replace write that same pointer, so it must keep holding an
 * object. Most base methods log through WarnNotImplemented and then answer with a fallback, while
 * GetAvailableLanguages and GetLoggers answer without logging.
 */
#include "foundation/core/FoundationServices.h"

#include "foundation/core/ILog.h"
#include "foundation/core/Language.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

namespace com::korvunworks::foundation {

using korvun::engine::ILocalizer;
using korvun::engine::ILog;
using korvun::engine::Language;
using korvun::engine::Locale;

FoundationServices::FoundationServices(bool is_initialised)
    : isInitialised(is_initialised)
{
}

FoundationServices::~FoundationServices() = default;

std::unique_ptr<FoundationServices>& FoundationServices::Slot()
{
    // Built on the first call, so the slot is ready even for code that runs during static
    // initialisation. The false lets a later SetupOnce still install over it.
    static std::unique_ptr<FoundationServices> s_shared_instance = std::make_unique<FoundationServices>(false);
    return s_shared_instance;
}

FoundationServices& FoundationServices::sharedInstance()
{
    return *Slot();
}

void FoundationServices::Install(std::unique_ptr<FoundationServices> provider)
{
    // The assignment destroys the provider held before, so a reference kept from an earlier
    // sharedInstance() call dangles afterwards.
    Slot() = std::move(provider);
}

std::unique_ptr<FoundationServices> FoundationServices::Replace(std::unique_ptr<FoundationServices> provider)
{
    // Null becomes a base provider here, because sharedInstance() dereferences the slot without a
    // check.
    if (!provider) provider = std::make_unique<FoundationServices>(false);
    // Moved out before the slot is overwritten; assigning first would destroy the old provider
    // instead of handing its ownership to the caller.
    std::unique_ptr<FoundationServices> old = std::move(Slot());
    Slot() = std::move(provider);
    return old;
}

void FoundationServices::WarnNotImplemented(const char* slot)
{
    korvun::engine::Log::Error("Fatal error: FoundationServices for '{0}' is not implemented yet; or the "
                               "foundationservices are not yet assigned.",
        slot);
}

void FoundationServices::SaveUserPreferredlanguage(const std::string&)
{
    WarnNotImplemented("SavePreferredlanguage");
}

std::optional<std::string> FoundationServices::GetUserPreferredLanguage()
{
    WarnNotImplemented("GetUserPreferredLanguage");
    // Reads the same to the caller as a language that was never stored.
    return std::nullopt;
}

Optional<const Language*> FoundationServices::GetPreferedDeviceLanguage()
{
    WarnNotImplemented("GetPreferedDeviceLanguage");
    return Optional<const Language*>(&Locale::EN());
}

std::vector<std::unique_ptr<ILocalizer>> FoundationServices::GetLocalizers(const Language& language)
{
    WarnNotImplemented("GetLocalizers");
    std::vector<std::unique_ptr<ILocalizer>> localizers;
    // One localizer, made for the requested language, so the list is never empty.
    localizers.push_back(std::make_unique<korvun::engine::DefaultLocalizer>(language));
    return localizers;
}

std::vector<const Language*> FoundationServices::GetAvailableLanguages()
{
    return { &Locale::EN() };
}

std::vector<std::unique_ptr<ILog>> FoundationServices::GetLoggers()
{
    std::vector<std::unique_ptr<ILog>> loggers;
    loggers.push_back(std::make_unique<korvun::engine::ConsoleLog>(false));
    return loggers;
}

std::string FoundationServices::GetClickSound()
{
    WarnNotImplemented("GetClickSound");
    return {};
}

std::string FoundationServices::GetClackSound()
{
    WarnNotImplemented("GetClackSound");
    return {};
}

AudioMixerAsset FoundationServices::GetAudioMixer()
{
    WarnNotImplemented("GetAudioMixer");
    return AudioMixerAsset { "MasterMixer" };
}

korvun::engine::AudioSettings FoundationServices::GetAudioSettings()
{
    WarnNotImplemented("GetAudioSettings");
    return korvun::engine::AudioSettings {};
}

std::shared_ptr<KorvunUser::Settings> FoundationServices::GetUserSettings()
{
    WarnNotImplemented("GetUserSettings");
    // Each call makes a new record, so edits to it do not show up in the next call's answer.
    return std::make_shared<KorvunUser::Settings>();
}

void FoundationServices::SaveUserSettings()
{
    WarnNotImplemented("SaveUserSettings");
}

} // namespace com::korvunworks::foundation
