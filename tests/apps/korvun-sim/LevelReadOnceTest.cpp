// A game start reads its level file once: the program checks the level before it plays it, and plays the text it
// checked. Watched from outside the program, on a copy of the fixture data that nothing else reads.
#include "SimRun.h"

#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using korvun::sim::test::RunSim;
using korvun::sim::test::SimRun;

/// Counts the times any process opens one file while it is watched.
class OpenWatch {
public:
    explicit OpenWatch(const std::filesystem::path& file)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Closes are watched too: the kernel merges an event into an identical one still unread before it, so
        // two opens in a row would read as one.
        if (m_fd >= 0) m_watch = inotify_add_watch(m_fd, file.c_str(), IN_OPEN | IN_CLOSE);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0) close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Watching() const { return m_fd >= 0 && m_watch >= 0; }
    /// The opens reported since the last call.
    int Opens()
    {
        int opens = 0;
        alignas(inotify_event) std::array<char, 4096> buffer {};
        for (;;) {
            const ssize_t got = read(m_fd, buffer.data(), buffer.size());
            if (got <= 0) break;
            for (size_t at = 0; at < static_cast<size_t>(got);) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if ((event->mask & IN_OPEN) != 0) ++opens;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opens;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

struct StartCase {
    const char* name;
    bool resumed; ///< The game goes on from a save written by an earlier run on the same level.
};

TEST(LevelReadOnceTest, AGameStartReadsItsLevelFileOnce)
{
    for (const StartCase& c : { StartCase { "a new game", false }, StartCase { "a saved game resumed", true } }) {
        SCOPED_TRACE(c.name);
        const test_support::TempFolder folder("korvun-sim-level-reads");
        const std::filesystem::path data = folder.Path() / "world";
        std::filesystem::copy(std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/world", data,
            std::filesystem::copy_options::recursive);
        const std::filesystem::path level = data / "levels/Fixture2d.json";
        const std::string save = (folder.Path() / "reads.sav").string();
        if (c.resumed) {
            const SimRun first = RunSim("--level " + level.string() + " --turns 2 --seed 4 --save " + save);
            ASSERT_EQ(first.exit_code, 0) << first.output;
        }
        OpenWatch watch(level);
        ASSERT_TRUE(watch.Watching()) << "inotify on " << level << ": errno " << errno;
        const SimRun run = RunSim(
            "--level " + level.string() + " --turns 6 --seed 4" + (c.resumed ? " --load " + save : std::string()));
        ASSERT_EQ(run.exit_code, 0) << run.output;
        EXPECT_NE(korvun::sim::test::LastLine(run.output).find("\"turn\":6"), std::string::npos) << run.output;
        EXPECT_EQ(watch.Opens(), 1) << "the level file was opened more than once (or never) at the game's start";
    }
}

} // namespace
