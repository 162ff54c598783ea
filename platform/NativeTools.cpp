/*
 * Shared links take one path: the public share calls drop their message, Share turns away whatever
 * is not a web link, and StartProgram runs the opener through the installed launcher or, when none
 * is set, as a spawned process whose exit it waits for.
 */
#include "platform/NativeTools.h"

#include "foundation/core/BuildInfo.h"
#include "foundation/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {

bool SpawnDetached(const std::vector<std::string>& arguments)
{
    // The pointers lead into the strings of `arguments`, which must outlive the call; the closing
    // null marks the end of the list for posix_spawnp.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The opener hands the link to the desktop and ends at once; reaping it keeps no zombie behind.
    int status = 0;
    waitpid(child, &status, 0);
    // A program ended by a signal has no exit code and counts as failed, as does one that exits
    // with anything but 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Only web links go to the opener: anything else could name a local file or program.
bool IsWebLink(std::string_view url)
{
    return url.starts_with("https://") || url.starts_with("http://");
}

} // namespace

int NativeTools::Share(std::string_view url)
{
    if (!IsWebLink(url)) {
        korvun::engine::Log::Warning("Not sharing '{0}': only web links can be shared", std::string(url));
        return -1;
    }
    // The url is one argument and no shell reads it, so characters such as & or ; in it stay plain
    // text.
    const std::vector<std::string> arguments { "xdg-open", std::string(url) };
    const bool opened = StartProgram(arguments);
    if (!opened) korvun::engine::Log::Warning("The desktop could not open {0}", std::string(url));
    return -1;
}

bool NativeTools::StartProgram(const std::vector<std::string>& arguments)
{
    // An empty list has no program name: argv[0] would be the closing null.
    if (arguments.empty()) return false;
    return CurrentLauncher() ? CurrentLauncher()(arguments) : SpawnDetached(arguments);
}

int NativeTools::FacebookShare(std::string_view, std::string_view url)
{
    return Share(url);
}

int NativeTools::TwitterShare(std::string_view, std::string_view url)
{
    return Share(url);
}

int NativeTools::GenericShare(std::string_view, std::string_view url)
{
    return Share(url);
}

std::string NativeTools::GetBuild()
{
    static const std::string s_build = std::to_string(korvun::engine::BuildInfo::BuildNumber());
    return s_build;
}

std::string NativeTools::GetVersion()
{
    static const std::string s_version = korvun::engine::BuildInfo::Version();
    return s_version;
}

// Handed out by reference, so assigning to the result changes what later StartProgram calls use.
NativeTools::Launcher& NativeTools::CurrentLauncher()
{
    static Launcher s_launcher;
    return s_launcher;
}

} // namespace platform
