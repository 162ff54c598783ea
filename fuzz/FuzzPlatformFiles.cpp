// The desktop stand-ins' files in the persistent data folder: the first byte picks the store file (statistics,
// achievements, leaderboards) or the notification schedule, the rest is the file. It is refused with the file's
// name, or it reads, saves and reads back to the same values.

#include "fuzz/FuzzSupport.h"

#include "platform/DesktopStore.h"
#include "platform/LocalNotificationService.h"

#include "eng/io/Files.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// One store loads the file, adds a board and a statistic and saves them; a second store opened on
// the same path must then find both.
void Store(const std::filesystem::path& file)
{
    platform::DesktopStore store(file, 7);
    // Stays false both when the callback reports a failure and when it never runs, so either
    // counts as a file that did not load.
    bool received = false;
    store.AddStatsReceived([&](bool ok) { received = ok; });
    store.RequestCurrentStats();
    store.RunCallbacks();
    // Tried before `received` is looked at, because a file that failed to load must also refuse
    // this change, with its path in the error.
    eng::IoResult added = store.AddLeaderboard("fuzz_board");
    if (!received) {
        if (!added.HasError() || added.ErrorText().find(file.string()) == std::string::npos)
            vesko_fuzz::Broken("a store file that did not load was written over or refused without its name");
        return;
    }
    if (added.HasError()) vesko_fuzz::Broken("a store file that loaded could not take a board");
    int32_t before = 0, after = 0;
    store.SetStat("fuzz_stat", 11);
    if (!store.StoreStats()) vesko_fuzz::Broken("statistics of a good file could not be stored");
    platform::DesktopStore again(file, 7);
    again.RequestCurrentStats();
    // The two reads are compared with each other, not with 11: the first store's value against the
    // one the second got from the file.
    if (!store.GetStat("fuzz_stat", before) || !again.GetStat("fuzz_stat", after) || before != after)
        vesko_fuzz::Broken("a stored statistic did not read back");
    std::optional<platform::LeaderboardHandle> board;
    again.FindLeaderboard("fuzz_board", [&](std::optional<platform::LeaderboardHandle> found) { board = found; });
    // `board` is filled by the callback, so callbacks must run before it is checked.
    again.RunCallbacks();
    if (!board) vesko_fuzz::Broken("an added board was not found again");
    again.DownloadEntries(*board, platform::LeaderboardScope::Global, 1, 100, nullptr);
    again.RunCallbacks();
}

void Schedule(const std::filesystem::path& file)
{
    platform::DesktopNotificationService service(file);
    eng::IoValue<std::vector<platform::ScheduledNotification>> before = service.Scheduled();
    if (before.HasError()) {
        if (before.ErrorText().find(file.string()) == std::string::npos)
            vesko_fuzz::Broken("a schedule was refused without its name");
        return;
    }
    // A channel is not a scheduled notification, so adding one must leave the list equal to
    // `before`.
    service.RegisterChannel({ "fuzz", "Fuzz", "A channel added over the file", 3 });
    eng::IoValue<std::vector<platform::ScheduledNotification>> after = service.Scheduled();
    if (after.HasError() || after.Value() != before.Value())
        vesko_fuzz::Broken("a schedule did not read back the same after a save");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is nothing to pick by, and `size - 1` would wrap round to a huge
    // length.
    if (size == 0) return 0;
    const vesko_fuzz::Environment& environment = vesko_fuzz::Environment::Get();
    // An even byte such as 0x30 picks the store, an odd one such as 0x31 the schedule; the branch
    // below must use the same test. A one-byte input gives an empty file.
    const std::filesystem::path file
        = environment.Persistent() / (data[0] % 2 == 0 ? "store.json" : "notifications.json");
    if (eng::WriteFileBytes(file, vesko_fuzz::Bytes(data + 1, size - 1)).HasError())
        vesko_fuzz::Broken("cannot write the file");
    if (data[0] % 2 == 0)
        Store(file);
    else
        Schedule(file);
    return 0;
}
