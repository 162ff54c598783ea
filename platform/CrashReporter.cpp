/*
 * Keeps the keys and the log's tail in memory and writes them as a crash report when the program
 * falls. Once armed, each change renders the report's head anew under the mutex, so that a signal
 * handler only has to write finished bytes. An uncaught exception, or a caller of WriteReport,
 * takes the other path, which copies the state and renders the whole report. Both paths claim the
 * same written flag, so the first one to a crash keeps its report until the next arming. A slot
 * for the whole process names the armed reporter and holds the handlers to give back.
 */
#include "platform/CrashReporter.h"

#include "platform/CrashReport.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// These names go into the report's JSON as they stand, without escaping, so they must hold no
// quote, backslash or control character.
constexpr std::array<std::pair<int, const char*>, 5> kFatalSignals { { { SIGSEGV, "SIGSEGV" }, { SIGBUS, "SIGBUS" },
    { SIGFPE, "SIGFPE" }, { SIGILL, "SIGILL" }, { SIGABRT, "SIGABRT" } } };
/// Room for a handler to run on when the fault was the stack running out.
constexpr size_t kSignalStackBytes = 64 * 1024;

// Signal and terminate handlers are given no object to work on, so the armed reporter has to be
// found through one place for the process.
struct ArmedSlot {
    std::atomic<CrashReporter*> reporter { nullptr };
    // The system keeps a pointer into this buffer after sigaltstack, so it must not be resized or
    // freed afterwards; disarming leaves it in place.
    std::vector<char> signalStack;
    std::terminate_handler previousTerminate = nullptr;
    /// The program's own handlers of the fatal signals from before the first arming, given back on disarming.
    std::array<struct sigaction, kFatalSignals.size()> previousActions {};
};

ArmedSlot& Armed()
{
    // Arm calls this before it installs a handler, so a handler finds the slot already built.
    static ArmedSlot s_slot;
    return s_slot;
}

/// Writes the pieces into the part file, then puts it in the report's place: whole or not at all, so that a
/// report cut short by a second fault is never offered. Only calls a signal's handler may make.
bool WriteWhole(const char* partPath, const char* reportPath, std::initializer_list<std::string_view> pieces)
{
    // Truncating clears what an earlier attempt left in the part file; the mode lets only the
    // file's owner read it.
    const int file = ::open(partPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return false;
    bool whole = true;
    for (std::string_view piece : pieces)
        while (whole && !piece.empty()) {
            // A write may take less than it was given: of 100 bytes with 60 written, the remaining
            // 40 go into the next round. Zero or an error ends the writing.
            const ssize_t written = ::write(file, piece.data(), piece.size());
            whole = written > 0;
            if (whole) piece.remove_prefix(static_cast<size_t>(written));
        }
    // The bytes are flushed before the rename, so that the report's name is not given to contents
    // still waiting to reach the disk.
    whole = ::fsync(file) == 0 && whole;
    ::close(file);
    return whole && ::rename(partPath, reportPath) == 0;
}

void WriteHomeAsTilde(std::string& line, const std::string& home)
{
    // An empty text is found at every position, so without this return the loop would insert "~"
    // without end.
    if (home.empty()) return;
    // The search goes on behind the "~" just written. With a home of /home/p, "/home/p/a
    // /home/p/b" becomes "~/a ~/b".
    for (size_t at = line.find(home); at != std::string::npos; at = line.find(home, at + 1))
        line.replace(at, home.size(), "~");
}

} // namespace

CrashReporter::~CrashReporter()
{
    // The handlers reach the reporter through a plain pointer, which must be gone from the slot
    // before the object is.
    Disarm();
}

void CrashReporter::SetUserMetadata(std::string_view key, std::optional<std::string> value)
{
    std::lock_guard lock(m_mutex);
    const auto found
        = std::find_if(m_metadata.begin(), m_metadata.end(), [key](const auto& entry) { return entry.first == key; });
    if (found != m_metadata.end())
        found->second = std::move(value);
    else
        m_metadata.emplace_back(std::string(key), std::move(value));
    Prepare();
}

CrashReporter::Metadata CrashReporter::UserMetadata() const
{
    std::lock_guard lock(m_mutex);
    return m_metadata;
}

std::optional<std::string> CrashReporter::Value(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& [name, value] : m_metadata)
        if (name == key) return value;
    return std::nullopt;
}

void CrashReporter::KeepLogLine(std::string line)
{
    // Cleaned before the lock is taken, to hold it for less time. The "~" written afterwards is
    // shorter than any home kept, so the line stays within its limit.
    CrashReport::CleanLineInPlace(line);
    std::lock_guard lock(m_mutex);
    WriteHomeAsTilde(line, m_home);
    m_log.push_back(std::move(line));
    while (m_log.size() > CrashReport::kLogLinesKept)
        m_log.pop_front();
    Prepare();
}

std::vector<std::string> CrashReporter::LogTail() const
{
    std::lock_guard lock(m_mutex);
    return { m_log.begin(), m_log.end() };
}

void CrashReporter::Arm(const std::filesystem::path& folder, std::string build)
{
    ArmedSlot& slot = Armed();
    {
        // The state and a first head are ready before the handlers go in, so a signal right after
        // that finds a report to write.
        std::lock_guard lock(m_mutex);
        m_build = std::move(build);
        const char* home = std::getenv("HOME");
        // A home of "/" would turn every path into "~"; such a home names no one anyway.
        m_home = home != nullptr && std::strlen(home) > 1 ? home : "";
        m_reportPath = CrashReport::FileIn(folder).string();
        m_partPath = m_reportPath + ".part";
        m_written = false;
        // With -1 a handler that already reaches this reporter writes nothing until Prepare has
        // made a head for the new folder.
        m_currentHead = -1;
        // Lines kept before arming came in while no home was known, so they are gone over now.
        for (std::string& line : m_log)
            WriteHomeAsTilde(line, m_home);
        Prepare();
    }
    if (slot.signalStack.empty()) {
        slot.signalStack.resize(kSignalStackBytes);
        stack_t stack {};
        stack.ss_sp = slot.signalStack.data();
        stack.ss_size = slot.signalStack.size();
        sigaltstack(&stack, nullptr);
    }
    struct sigaction action { };
    action.sa_handler = &CrashReporter::OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // Once handled, the signal's own ending follows: the exit status still tells what stopped the program.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    std::array<struct sigaction, kFatalSignals.size()> before {};
    for (size_t at = 0; at < kFatalSignals.size(); ++at)
        sigaction(kFatalSignals[at].first, &action, &before[at]);
    // A reporter armed over another finds the other's handlers in place: the program's own stay kept.
    if (slot.reporter.exchange(this) == nullptr) {
        slot.previousActions = before;
        slot.previousTerminate = std::set_terminate(&CrashReporter::OnTerminate);
    }
}

void CrashReporter::Disarm()
{
    ArmedSlot& slot = Armed();
    CrashReporter* self = this;
    // Succeeds only for the reporter that is armed now. If A was armed and then B, disarming or
    // destroying A changes nothing here and B's handlers stay.
    if (!slot.reporter.compare_exchange_strong(self, nullptr)) return;
    for (size_t at = 0; at < kFatalSignals.size(); ++at)
        sigaction(kFatalSignals[at].first, &slot.previousActions[at], nullptr);
    std::set_terminate(slot.previousTerminate);
    std::lock_guard lock(m_mutex);
    m_currentHead = -1;
    // An empty path also turns Prepare into a no-op, so later keys and log lines are kept without
    // rendering.
    m_reportPath.clear();
    m_partPath.clear();
}

bool CrashReporter::IsArmed() const
{
    return Armed().reporter.load() == this;
}

void CrashReporter::Prepare()
{
    if (m_reportPath.empty()) return;
    // The index goes from -1 to 0, then changes between 1 and 0, so the head being rendered is not
    // the current one.
    const int next = m_currentHead.load() == 0 ? 1 : 0;
    m_heads[static_cast<size_t>(next)]
        = CrashReport::RenderHead(m_build, m_metadata, std::vector<std::string>(m_log.begin(), m_log.end()));
    // Published last: a handler that reads the index before this line still gets the earlier,
    // finished head.
    m_currentHead = next;
}

void CrashReporter::WriteFromSignal(const char* fault) const
{
    // No lock is taken, since the thread that crashed may be holding the mutex and would then wait
    // forever.
    const int head = m_currentHead.load();
    if (head < 0) return;
    WriteWhole(m_partPath.c_str(), m_reportPath.c_str(),
        { m_heads[static_cast<size_t>(head)], std::string_view(fault), CrashReport::kTail });
}

bool CrashReporter::WriteReport(std::string_view fault)
{
    // The order counts: an unarmed call returns before it touches the flag, so it does not use up
    // the one report.
    if (!IsArmed() || m_written.exchange(true)) return false;
    std::string reportPath;
    CrashReport report;
    {
        // Only the copying is done under the lock; rendering and writing the file follow outside
        // it.
        std::lock_guard lock(m_mutex);
        report.build = m_build;
        report.keys = m_metadata;
        report.log.assign(m_log.begin(), m_log.end());
        reportPath = m_reportPath;
    }
    // Read takes a fault of at most kLargestText bytes, less than the limit CleanLine cuts to, so
    // the text is shortened first.
    report.fault = CrashReport::CleanLine(fault.substr(0, std::min(fault.size(), CrashReport::kLargestText)));
    return WriteWhole((reportPath + ".part").c_str(), reportPath.c_str(), { report.Render() });
}

void CrashReporter::OnFatalSignal(int signal)
{
    CrashReporter* reporter = Armed().reporter.load();
    // When OnTerminate has already written its report, the SIGABRT from its abort arrives here,
    // finds the flag set and leaves the fuller text in place.
    if (reporter != nullptr && !reporter->m_written.exchange(true)) {
        const char* name = "fatal signal";
        for (const auto& [known, knownName] : kFatalSignals)
            if (known == signal) name = knownName;
        reporter->WriteFromSignal(name);
    }
    // The handler is gone (SA_RESETHAND): the signal, raised again, ends the program as it would have.
    ::raise(signal);
}

void CrashReporter::OnTerminate()
{
    std::string fault = "uncaught fault";
    // There is no current exception when terminate was called for another reason; the general text
    // then stands alone.
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            // Throwing it again is the way to its type: a standard exception adds its message, as
            // in "uncaught fault: out of range", and other types add nothing.
            std::rethrow_exception(thrown);
        } catch (const std::exception& error) {
            fault += std::string(": ") + error.what();
        } catch (...) {
        }
    }
    if (CrashReporter* reporter = Armed().reporter.load()) reporter->WriteReport(fault);
    // A terminate handler must not return.
    std::abort();
}

namespace {

struct SharedReporter {
    std::mutex mutex;
    std::shared_ptr<CrashReporter> reporter = std::make_shared<CrashReporter>();
};

SharedReporter& Slot()
{
    static SharedReporter s_slot;
    return s_slot;
}

} // namespace

std::shared_ptr<CrashReporter> CrashReporter::Shared()
{
    // The caller gets a share of its own, so a reporter it is using lives on when another is
    // installed meanwhile.
    std::lock_guard lock(Slot().mutex);
    return Slot().reporter;
}

void CrashReporter::InstallShared(std::shared_ptr<CrashReporter> reporter)
{
    std::lock_guard lock(Slot().mutex);
    // Null installs a fresh reporter, so Shared never hands out null.
    Slot().reporter = reporter ? std::move(reporter) : std::make_shared<CrashReporter>();
}

} // namespace platform
