/*
 * Keeps saved games on the local disk behind the interface of the game services: a commit writes a
 * file, a read returns its bytes, and an open reports a version counted in memory. A request first
 * takes any failure queued for its kind, then does its work and calls its completion before
 * returning. An open that meets a queued second version hands out a resolver instead, and
 * completes once that resolver has stored the chosen data. The mutex guards the queued failures,
 * the second version and the counts; it is released before a callback runs, so a completion may
 * start the next request.
 */
#include "platform/SavedGames.h"

#include "eng/io/Files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform {

std::string StatusName(SavedGameStatus status)
{
    switch (status) {
    case SavedGameStatus::Success:
        return "Success";
    case SavedGameStatus::TimeoutError:
        return "TimeoutError";
    case SavedGameStatus::InternalError:
        return "InternalError";
    case SavedGameStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameStatus::BadInputError:
        return "BadInputError";
    }
    // Reached only by a number outside the enum: a status cast from 7 is shown as "7".
    return std::to_string(static_cast<int32_t>(status));
}

LocalSavedGames::LocalSavedGames(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

std::filesystem::path LocalSavedGames::FileOf(std::string_view name) const
{
    return m_folder / (std::string(name) + ".savedgame");
}

// Failures wait in the order they were queued, and a request takes the oldest of its own kind.
// With Open/TimeoutError, Read/InternalError and Open/BadInputError queued, the next open ends
// with TimeoutError and the other two stay.
std::optional<SavedGameStatus> LocalSavedGames::TakeFailure(Request request)
{
    std::lock_guard lock(m_mutex);
    const auto found
        = std::find_if(m_failures.begin(), m_failures.end(), [request](const auto& f) { return f.first == request; });
    if (found == m_failures.end()) return std::nullopt;
    const SavedGameStatus status = found->second;
    m_failures.erase(found);
    return status;
}

void LocalSavedGames::FailNext(Request request, SavedGameStatus status)
{
    std::lock_guard lock(m_mutex);
    m_failures.emplace_back(request, status);
}

// Holds one version at most: a second call before an open replaces the first.
void LocalSavedGames::DivergeNext(SavedGameBytes otherVersion)
{
    std::lock_guard lock(m_mutex);
    m_diverging = std::move(otherVersion);
}

std::optional<SavedGameBytes> LocalSavedGames::Stored(std::string_view name) const
{
    eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(FileOf(name));
    if (bytes.HasError()) return std::nullopt;
    return SavedGameBytes(bytes.Value().begin(), bytes.Value().end());
}

bool LocalSavedGames::Store(std::string_view name, const SavedGameBytes& data)
{
    // The write replaces the file whole, so a failed one keeps the earlier copy.
    if (eng::WriteFileBytesAtomic(FileOf(name), data).HasError()) return false;
    // The count moves only after a successful write: a game's first store through this object
    // makes it 1, the next 2. Counts are not read from the folder, so a new object starts them
    // from 0.
    std::lock_guard lock(m_mutex);
    auto found = std::find_if(m_versions.begin(), m_versions.end(), [&](const auto& v) { return v.first == name; });
    if (found == m_versions.end())
        m_versions.emplace_back(std::string(name), 1);
    else
        ++found->second;
    return true;
}

namespace {

/// The resolution of a diverging open: the chosen data becomes the stored game, and the open completes.
class LocalResolver : public SavedGameConflictResolver {
public:
    // Keeps a reference to the games, which must outlive the resolver however long the receiver of
    // the conflict holds it.
    LocalResolver(LocalSavedGames& games, SavedGameMetadata game, SavedGameClient::OpenCompletion done)
        : m_games(games)
        , m_game(std::move(game))
        , m_done(std::move(done))
    {
    }
    void ChooseMetadata(
        const SavedGameMetadata& chosen, const SavedGameMetadataUpdate&, const SavedGameBytes& data) override
    {
        if (!m_done) return; // a conflict is settled once
        const SavedGameClient::OpenCompletion done = std::move(m_done);
        // A moved-from std::function may still hold a target, so it is emptied by hand. This comes
        // before the completion runs, so a second choice made from inside it stops at the guard
        // above.
        m_done = nullptr;
        if (!m_games.Store(chosen.name, data)) {
            done(SavedGameStatus::InternalError, SavedGameMetadata { m_game.name, 0, false });
            return;
        }
        SavedGameMetadata opened = m_game;
        opened.version = chosen.version;
        done(SavedGameStatus::Success, opened);
    }

private:
    LocalSavedGames& m_games;
    SavedGameMetadata m_game;
    SavedGameClient::OpenCompletion m_done;
};

} // namespace

void LocalSavedGames::OpenWithManualConflictResolution(
    std::string_view name, bool, ConflictCallback onConflict, OpenCompletion done)
{
    SavedGameMetadata game { std::string(name), 0, true };
    // A queued failure ends the open before the second version is taken, which then waits for the
    // next open.
    if (const auto failure = TakeFailure(Request::Open)) {
        done(*failure, SavedGameMetadata { std::string(name), 0, false });
        return;
    }
    std::optional<SavedGameBytes> diverging;
    {
        std::lock_guard lock(m_mutex);
        diverging.swap(m_diverging);
        for (const auto& [stored, version] : m_versions)
            if (stored == name) game.version = version;
    }
    // The second version is numbered one above the stored one: 3 on disk meets 4. Without a
    // conflict callback it is dropped, and the open succeeds with the stored game.
    if (diverging && onConflict) {
        const SavedGameMetadata other { game.name, game.version + 1, true };
        onConflict(std::make_shared<LocalResolver>(*this, game, std::move(done)), game,
            Stored(name).value_or(SavedGameBytes {}), other, *diverging);
        return;
    }
    done(SavedGameStatus::Success, game);
}

void LocalSavedGames::ReadBinaryData(const SavedGameMetadata& game, ReadCompletion done)
{
    if (const auto failure = TakeFailure(Request::Read)) {
        done(*failure, {});
        return;
    }
    if (!game.isOpen) {
        done(SavedGameStatus::BadInputError, {});
        return;
    }
    // An open game without a readable file succeeds with no bytes, as a newly created one does.
    done(SavedGameStatus::Success, Stored(game.name).value_or(SavedGameBytes {}));
}

void LocalSavedGames::CommitUpdate(
    const SavedGameMetadata& game, const SavedGameMetadataUpdate&, const SavedGameBytes& data, OpenCompletion done)
{
    if (const auto failure = TakeFailure(Request::Commit)) {
        done(*failure, game);
        return;
    }
    if (!game.isOpen) {
        done(SavedGameStatus::BadInputError, game);
        return;
    }
    if (!Store(game.name, data)) {
        done(SavedGameStatus::InternalError, game);
        return;
    }
    // The answer is a closed copy one version on: a game opened at 2 comes back as 3. Another
    // commit needs another open.
    SavedGameMetadata committed = game;
    committed.version += 1;
    committed.isOpen = false;
    done(SavedGameStatus::Success, committed);
}

} // namespace platform
