#pragma once

#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"
#include "tests/support/ScopedFoundationServices.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace test_support {

using korvun::engine::FormatArgs;
using korvun::engine::FormatWithArgs;
using korvun::engine::ILog;

/// One line a test logger received, formatted, without the turn prefix.
struct CapturedLine {
    std::string level;
    std::string text;
};

/// The texts of the lines logged at one level, in order.
inline std::vector<std::string> TextsAt(const std::vector<CapturedLine>& lines, const std::string& level)
{
    std::vector<std::string> texts;
    for (const CapturedLine& line : lines)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

/// Whether a line at that level has exactly that text.
inline bool HasText(const std::vector<CapturedLine>& lines, const std::string& level, const std::string& text)
{
    const std::vector<std::string> texts = TextsAt(lines, level);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

/// Installs, for its lifetime, a service provider whose only logger records every line, so that tests can
/// check what was reported. The logger list is asked again on the next message after construction and
/// after destruction.
class LogCapture {
public:
    LogCapture()
        : m_lines(std::make_shared<LineStore>())
        , m_services(std::make_unique<CapturingServices>(m_lines))
    {
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<CapturedLine> Lines() const
    {
        std::lock_guard lock(m_lines->mutex);
        return m_lines->lines;
    }
    /// The texts logged at one level, in order.
    std::vector<std::string> At(const std::string& level) const { return TextsAt(Lines(), level); }
    bool Contains(const std::string& level, const std::string& text) const { return HasText(Lines(), level, text); }
    /// Lines at this level whose text contains the fragment.
    int CountContaining(const std::string& level, const std::string& fragment) const
    {
        const std::vector<std::string> texts = At(level);
        return static_cast<int>(std::count_if(texts.begin(), texts.end(),
            [&](const std::string& text) { return text.find(fragment) != std::string::npos; }));
    }
    void Clear()
    {
        std::lock_guard lock(m_lines->mutex);
        m_lines->lines.clear();
    }
    /// The account record the provider keeps in memory (an application keeps it protected on the device), and
    /// how often it was saved.
    com::korvunworks::foundation::KorvunUser::Settings& StoredAccount() { return *m_lines->account; }
    int AccountSaves() const { return m_lines->accountSaves; }

private:
    struct LineStore {
        std::mutex mutex;
        std::vector<CapturedLine> lines;
        std::shared_ptr<com::korvunworks::foundation::KorvunUser::Settings> account
            = std::make_shared<com::korvunworks::foundation::KorvunUser::Settings>();
        int accountSaves = 0;
    };

    class CapturingLog : public ILog {
    public:
        explicit CapturingLog(std::shared_ptr<LineStore> lines)
            : m_lines(std::move(lines))
        {
        }
        void Once(std::string_view message, FormatArgs args) override { Record("Once", message, args); }
        void Brisel(std::string_view message, FormatArgs args) override { Record("Brisel", message, args); }
        void Verbose(std::string_view message, FormatArgs args) override { Record("Verbose", message, args); }
        void Info(std::string_view message, FormatArgs args) override { Record("Info", message, args); }
        void Warning(std::string_view message, FormatArgs args) override { Record("Warning", message, args); }
        void Editor(std::string_view message, FormatArgs args) override { Record("Editor", message, args); }
        void Error(std::string_view message, FormatArgs args) override { Record("Error", message, args); }
        void Debug(std::string_view message, FormatArgs args) override { Record("Debug", message, args); }
        void Exception(const std::exception&, std::string_view message, FormatArgs args) override
        {
            Record("Exception", message, args);
        }

    private:
        void Record(const char* level, std::string_view message, FormatArgs args)
        {
            std::string text = args.empty() ? std::string(message) : FormatWithArgs(message, args);
            std::lock_guard lock(m_lines->mutex);
            m_lines->lines.push_back({ level, std::move(text) });
        }

        std::shared_ptr<LineStore> m_lines;
    };

    class CapturingServices : public com::korvunworks::foundation::FoundationServices {
    public:
        explicit CapturingServices(std::shared_ptr<LineStore> lines)
            : FoundationServices(true)
            , m_lines(std::move(lines))
        {
        }
        std::vector<std::unique_ptr<ILog>> GetLoggers() override
        {
            std::vector<std::unique_ptr<ILog>> loggers;
            loggers.push_back(std::make_unique<CapturingLog>(m_lines));
            return loggers;
        }
        std::shared_ptr<com::korvunworks::foundation::KorvunUser::Settings> GetUserSettings() override
        {
            return m_lines->account;
        }
        void SaveUserSettings() override { ++m_lines->accountSaves; }

    private:
        std::shared_ptr<LineStore> m_lines;
    };

    std::shared_ptr<LineStore> m_lines;
    ScopedFoundationServices m_services;
};

} // namespace test_support
