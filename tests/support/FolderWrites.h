#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

namespace test_support {

/// Counts the files written into a folder, by name, as the file system reports them: a new file moved into
/// place or a file closed after writing.
class FolderWrites {
public:
    explicit FolderWrites(const std::filesystem::path& folder)
        : m_inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_inotify >= 0) ::inotify_add_watch(m_inotify, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FolderWrites()
    {
        if (m_inotify >= 0) ::close(m_inotify);
    }
    FolderWrites(const FolderWrites&) = delete;
    FolderWrites& operator=(const FolderWrites&) = delete;
    bool Watching() const { return m_inotify >= 0; }

    /// The writes of each file since the last call.
    std::map<std::string, int> Take()
    {
        std::map<std::string, int> writes;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t length; (length = ::read(m_inotify, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) ++writes[event->name];
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return writes;
    }

private:
    int m_inotify;
};

} // namespace test_support
