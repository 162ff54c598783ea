#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace test_support {

struct ProgramRun {
    int exit_code = -1; ///< -1 when the program did not exit normally.
    std::string output; ///< Standard output and error together.
};

/// This process's environment with `extra` ("NAME=value") in place of entries of the same names. Sound goes to
/// the dummy driver. In sanitizer builds the child's leak check is off: the GL driver, unloaded at exit, leaves
/// allocations the checker can no longer attribute to it; our own leaks are caught by the in-process tests.
inline std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> wanted;
    wanted.emplace_back("SDL_AUDIODRIVER=dummy");
#if defined(__SANITIZE_ADDRESS__)
    wanted.emplace_back("LSAN_OPTIONS=detect_leaks=0");
#endif
    wanted.insert(wanted.end(), extra.begin(), extra.end()); // later entries of a name win
    auto name_of = [](std::string_view entry) { return entry.substr(0, entry.find('=') + 1); };
    auto named_in = [&](std::string_view entry, auto first, auto last) {
        return std::any_of(first, last, [&](const std::string& other) { return name_of(other) == name_of(entry); });
    };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!named_in(*entry, wanted.begin(), wanted.end())) environment.emplace_back(*entry);
    for (auto it = wanted.begin(); it != wanted.end(); ++it)
        if (!named_in(*it, it + 1, wanted.end())) environment.push_back(*it);
    return environment;
}

/// Starts `command` (the program's path first) with its standard output and error into `output_file`; 0 when it
/// could not be started.
inline pid_t SpawnProgram(std::vector<std::string> command, const std::filesystem::path& output_file,
    const std::vector<std::string>& extra_environment)
{
    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment_texts = ChildEnvironment(extra_environment);
    std::vector<char*> environment;
    for (std::string& text : environment_texts)
        environment.push_back(text.data());
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data()) != 0) child = 0;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

/// Runs `command` (the program's path first), its standard output and error into `output_file`, and waits.
inline ProgramRun RunProgram(std::vector<std::string> command, const std::filesystem::path& output_file,
    const std::vector<std::string>& extra_environment = {})
{
    const std::string program = command.empty() ? std::string() : command[0];
    const pid_t child = SpawnProgram(std::move(command), output_file, extra_environment);
    ProgramRun run;
    if (child == 0) {
        run.output = "could not start " + program;
        return run;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    std::ifstream text(output_file);
    std::stringstream read;
    read << text.rdbuf();
    run.output = read.str();
    return run;
}

/// A program run in the background, its standard output and error into a file, stopped (killed) at the latest
/// when this object goes.
class BackgroundProgram {
public:
    BackgroundProgram(std::vector<std::string> command, std::filesystem::path output_file,
        const std::vector<std::string>& extra_environment = {})
        : m_output_file(std::move(output_file))
    {
        m_child = SpawnProgram(std::move(command), m_output_file, extra_environment);
    }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;
    ~BackgroundProgram() { Kill(); }

    bool started() const { return m_child != 0; }
    pid_t pid() const { return m_child; }
    std::string Output() const
    {
        std::ifstream text(m_output_file);
        std::stringstream read;
        read << text.rdbuf();
        return read.str();
    }
    /// Waits until the output holds the fragment; false when the time passed or the program ended first.
    bool WaitForOutput(const std::string& fragment, std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (Output().find(fragment) != std::string::npos) return true;
            if (!Running()) return Output().find(fragment) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    /// Waits until a whole line of the output holds the fragment (its line end written too); false as above.
    bool WaitForLine(const std::string& fragment, std::chrono::milliseconds limit)
    {
        const auto whole = [&] {
            const std::string output = Output();
            const size_t at = output.find(fragment);
            return at != std::string::npos && output.find('\n', at) != std::string::npos;
        };
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (whole()) return true;
            if (!Running()) return whole();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    /// The exit code once it ended within the time; -1 when it was still running (then killed) or was killed.
    int Wait(std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Kill();
        return m_exit_code;
    }
    /// The signal that ended it once it ended on its own (Wait's own kill is not counted); 0 when none did.
    int EndSignal() const { return m_end_signal; }
    /// Stops it at once, as a crash or a power cut would.
    void Kill()
    {
        if (!Running()) return;
        kill(m_child, SIGKILL);
        int status = 0;
        waitpid(m_child, &status, 0);
        m_child = 0;
    }
    /// Asks it to stop (SIGTERM) and waits for its exit code.
    int Stop(std::chrono::milliseconds limit)
    {
        if (Running()) kill(m_child, SIGTERM);
        return Wait(limit);
    }
    /// Whether it still runs; once it has ended, its exit code and end signal are kept.
    bool Running()
    {
        if (m_child == 0) return false;
        int status = 0;
        const pid_t done = waitpid(m_child, &status, WNOHANG);
        if (done == 0) return true;
        if (done == m_child && WIFEXITED(status)) m_exit_code = WEXITSTATUS(status);
        if (done == m_child && WIFSIGNALED(status)) m_end_signal = WTERMSIG(status);
        m_child = 0;
        return false;
    }

private:
    std::filesystem::path m_output_file;
    pid_t m_child = 0;
    int m_exit_code = -1;
    int m_end_signal = 0;
};

} // namespace test_support
