#pragma once

#include "eng/io/Folders.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SpreadsheetLocalizer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include "tests/foundation/data/LocaleTestAccess.h"
#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::engine::testing {

/// One line the test logger received, formatted, without the turn prefix.
using LoggedLine = test_support::CapturedLine;

/// What the test services answer and what they were told; the test changes it freely.
struct LocaleServiceState {
    std::vector<LoggedLine> lines;
    std::optional<std::string> preferred; ///< The stored language choice.
    const Language* device = &Locale::EN(); ///< nullptr: the device language is unknown.
    std::vector<const Language*> available; ///< Defaults to the twenty the game offers.
    std::string sheet = "generated/Crowdin localization - Quellmark. - default";
    int preferenceWrites = 0;
    bool keepsPreference = true; ///< false: a write is counted but the choice is not kept.
    /// Builds the chain of a language; defaults to the game's (sheet localizer, then pass-through).
    std::function<std::vector<std::unique_ptr<ILocalizer>>(const Language&)> chain;
};

/// Installs, for its lifetime, services that log into LocaleServiceState and answer the language slots from
/// it, a fresh localisation state, a fresh temporary persistent folder and (when given) a packaged data
/// folder; restores the previous services on destruction.
class LocaleTestEnvironment {
public:
    explicit LocaleTestEnvironment(std::optional<std::filesystem::path> packaged = std::nullopt)
        : m_state(std::make_shared<LocaleServiceState>())
        , m_folder("vesko-sheets")
        , m_previous_packaged(eng::PackagedDataFolder())
    {
        for (const Language* language : { &Locale::EN(), &Locale::DE(), &Locale::FR(), &Locale::ES(), &Locale::IT(),
                 &Locale::PT(), &Locale::JA(), &Locale::KO(), &Locale::ZH_HANS(), &Locale::ZH_HANT(), &Locale::RU(),
                 &Locale::TR(), &Locale::DA(), &Locale::PA(), &Locale::NL(), &Locale::UKR(), &Locale::PL(),
                 &Locale::CS(), &Locale::HU(), &Locale::TH() })
            m_state->available.push_back(language);
        if (packaged) eng::SetPackagedDataFolder(*packaged);
        m_services.emplace(std::make_unique<Services>(m_state));
        LocaleTestAccess::ForgetSetup();
    }
    ~LocaleTestEnvironment()
    {
        LocaleTestAccess::ForgetSetup();
        m_services.reset();
        eng::SetPackagedDataFolder(m_previous_packaged);
    }
    LocaleTestEnvironment(const LocaleTestEnvironment&) = delete;
    LocaleTestEnvironment& operator=(const LocaleTestEnvironment&) = delete;

    LocaleServiceState& state() { return *m_state; }
    const std::filesystem::path& folder() const { return m_folder.Path(); }

    /// Writes a file into the temporary persistent folder and answers its path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::path path = m_folder.Path() / name;
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return path;
    }

    std::vector<std::string> At(const std::string& level) const { return test_support::TextsAt(m_state->lines, level); }
    bool Contains(const std::string& level, const std::string& text) const
    {
        return test_support::HasText(m_state->lines, level, text);
    }
    int Count(const std::string& level, const std::string& text) const
    {
        const std::vector<std::string> texts = At(level);
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    void Clear() { m_state->lines.clear(); }

private:
    class CapturingLog : public ILog {
    public:
        explicit CapturingLog(std::shared_ptr<LocaleServiceState> state)
            : m_state(std::move(state))
        {
        }
        void LogFormatted(
            std::string_view, std::string_view ident, LogChannel, std::string_view message, FormatArgs args) override
        {
            std::string text;
            try {
                text = args.empty() ? std::string(message) : FormatWithArgs(message, args);
            } catch (const std::exception& e) {
                text = std::string(message) + " <format failed: " + e.what() + ">";
            }
            m_state->lines.push_back({ std::string(ident), std::move(text) });
        }

    private:
        std::shared_ptr<LocaleServiceState> m_state;
    };

    class Services : public com::korvunworks::foundation::FoundationServices {
    public:
        explicit Services(std::shared_ptr<LocaleServiceState> state)
            : FoundationServices(true)
            , m_state(std::move(state))
        {
        }
        void SaveUserPreferredlanguage(const std::string& ident) override
        {
            if (m_state->keepsPreference) m_state->preferred = ident;
            ++m_state->preferenceWrites;
        }
        std::optional<std::string> GetUserPreferredLanguage() override { return m_state->preferred; }
        com::korvunworks::foundation::Optional<const Language*> GetPreferedDeviceLanguage() override
        {
            return com::korvunworks::foundation::Optional<const Language*>(m_state->device);
        }
        std::vector<std::unique_ptr<ILocalizer>> GetLocalizers(const Language& language) override
        {
            if (m_state->chain) return m_state->chain(language);
            std::vector<std::unique_ptr<ILocalizer>> chain;
            chain.push_back(std::make_unique<SpreadsheetLocalizer>(m_state->sheet, language));
            chain.push_back(std::make_unique<DefaultLocalizer>(language));
            return chain;
        }
        std::vector<const Language*> GetAvailableLanguages() override { return m_state->available; }
        std::vector<std::unique_ptr<ILog>> GetLoggers() override
        {
            std::vector<std::unique_ptr<ILog>> loggers;
            loggers.push_back(std::make_unique<CapturingLog>(m_state));
            return loggers;
        }

    private:
        std::shared_ptr<LocaleServiceState> m_state;
    };

    std::shared_ptr<LocaleServiceState> m_state;
    test_support::PersistentTempFolder m_folder;
    std::filesystem::path m_previous_packaged;
    std::optional<test_support::ScopedFoundationServices> m_services;
};

/// A folder of the source tree's test fixtures.
inline std::filesystem::path FixtureFolder(const std::string& name)
{
    return std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / name;
}

} // namespace korvun::engine::testing
