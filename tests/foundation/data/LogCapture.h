/*
 * Records log messages in memory so that a test can ask what was reported. While a capture lives,
 * Log gets its logger from a replacement service provider; that logger formats a message and
 * appends it to a store shared with the capture. The queries work on a copy of the store, taken
 * under its lock. Captures that overlap must end in reverse order, since each one puts back the
 * provider it found.
 */
#pragma once

#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace korvun::engine::testing {

/// One line a test logger received, formatted, without the turn prefix.
struct CapturedLine {
    // Name of the logger method that received the line, such as "Warning"; queries compare it
    // exactly, including case.
    std::string level;
    std::string text;
};

/// Installs, for its lifetime, a service provider whose only logger records every line, so that tests can
/// check what was reported. The logger list is asked again on the next message after construction and
/// after destruction.
class LogCapture {
public:
    LogCapture()
        : m_lines(std::make_shared<LineStore>())
    {
        m_previous = com::korvunworks::foundation::FoundationServices::ReplaceForTests(
            std::make_unique<CapturingServices>(m_lines));
        // Comes after the replacement, so that the next message fetches its loggers from the new
        // provider and not from the old one.
        Log::ForgetLoggersForTests();
    }
    ~LogCapture()
    {
        // Log lets go of the capturing logger before the provider that supplied it is replaced.
        Log::ForgetLoggersForTests();
        com::korvunworks::foundation::FoundationServices::ReplaceForTests(std::move(m_previous));
    }
    // A copy would restore the previous provider a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<CapturedLine> Lines() const
    {
        // The copy is made before the lock is released, so callers can walk the result while other
        // threads log.
        std::lock_guard lock(m_lines->mutex);
        return m_lines->lines;
    }
    /// The texts logged at one level, in order.
    std::vector<std::string> At(const std::string& level) const
    {
        std::vector<std::string> texts;
        for (const CapturedLine& line : Lines())
            if (line.level == level) texts.push_back(line.text);
        return texts;
    }
    bool Contains(const std::string& level, const std::string& text) const
    {
        // The whole text must match: "Loaded" does not find "Loaded 3". CountContaining is the one
        // that accepts fragments.
        const std::vector<std::string> texts = At(level);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    /// Lines at this level whose text contains the fragment.
    int CountContaining(const std::string& level, const std::string& fragment) const
    {
        const std::vector<std::string> texts = At(level);
        // Counts lines, not occurrences: a fragment found twice in one text adds one. An empty
        // fragment matches any line of the level.
        return static_cast<int>(std::count_if(texts.begin(), texts.end(),
            [&](const std::string& text) { return text.find(fragment) != std::string::npos; }));
    }
    void Clear()
    {
        std::lock_guard lock(m_lines->mutex);
        m_lines->lines.clear();
    }

private:
    // Held through shared pointers by the capture, the provider and the loggers, so a logger that
    // outlives the capture still writes to valid memory.
    struct LineStore {
        std::mutex mutex;
        std::vector<CapturedLine> lines;
    };

    class CapturingLog : public ILog {
    public:
        explicit CapturingLog(std::shared_ptr<LineStore> lines)
            : m_lines(std::move(lines))
        {
        }
        // Repeats are recorded too; nothing here limits a message to one line.
        void Once(std::string_view message, FormatArgs args) override { Record("Once", message, args); }
        void Brisel(std::string_view message, FormatArgs args) override { Record("Brisel", message, args); }
        void Verbose(std::string_view message, FormatArgs args) override { Record("Verbose", message, args); }
        void Info(std::string_view message, FormatArgs args) override { Record("Info", message, args); }
        void Warning(std::string_view message, FormatArgs args) override { Record("Warning", message, args); }
        void Editor(std::string_view message, FormatArgs args) override { Record("Editor", message, args); }
        void Error(std::string_view message, FormatArgs args) override { Record("Error", message, args); }
        void Debug(std::string_view message, FormatArgs args) override { Record("Debug", message, args); }
        // Only the message is kept; the exception's own text is not recorded.
        void Exception(const std::exception&, std::string_view message, FormatArgs args) override
        {
            Record("Exception", message, args);
        }

    private:
        void Record(const char* level, std::string_view message, FormatArgs args)
        {
            // Without arguments the message is stored as it is, so "{0}" stays "{0}". Formatting
            // happens before locking, which keeps the lock short and stores nothing if formatting
            // throws.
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
            // Each request builds a new logger on the same store, so asking again loses no earlier
            // lines.
            loggers.push_back(std::make_unique<CapturingLog>(m_lines));
            return loggers;
        }

    private:
        std::shared_ptr<LineStore> m_lines;
    };

    std::shared_ptr<LineStore> m_lines;
    // Owns the replaced provider until the destructor hands it back.
    std::unique_ptr<com::korvunworks::foundation::FoundationServices> m_previous;
};

} // namespace korvun::engine::testing
