#pragma once

#include "foundation/core/Error.h"
#include "foundation/data/CryptFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::engine {

class FileStrategy;

/// Base of the player's settings object: its fields (listed by Reflect) are stored as JSON, enciphered, as the
/// whole content of one file. A derived class puts its defaults in place, then calls Load() last in its
/// constructor; Save() writes the object back in the background.
///
/// A file that cannot be deciphered or parsed leaves the values as they are and is kept aside under
/// "<file name>.unreadable-<time>" before anything can write over it, so nothing the player had is lost
/// silently; only the newest few such copies are kept. A file that exists but cannot be read at all (no
/// permission, another user's) cannot be kept aside either: it stays as it is and nothing is saved over it for
/// the rest of the run (UnreadableFile says why), so the programs can tell the player before the game goes on.
///
/// A save writes only when the settings differ from what the file holds (as read, or as last written).
class BaseGameSettings {
public:
    BaseGameSettings(const BaseGameSettings&) = delete;
    BaseGameSettings& operator=(const BaseGameSettings&) = delete;
    virtual ~BaseGameSettings();

    /// Writes the object as it is now (main thread). While a write runs, the request is remembered and Save runs
    /// again once it completes, so many calls cost one write in flight plus at most one follow-up. The answer
    /// says why the write could not start (the folder cannot be made or written, nothing to write), so the
    /// caller can tell the player the progress was not saved; a failure of the background write itself is
    /// logged when it happens.
    com::korvunworks::foundation::Error<> Save();
    /// Saves asked for until the matching ReleaseWrites are remembered, not written: a start-up that loads,
    /// migrates and merges the cloud's values writes the outcome once (or not at all when nothing changed).
    /// Holds nest.
    void HoldWrites() { ++m_writeHolds; }
    /// Ends one hold; the last one saves once when a Save was asked for meanwhile.
    com::korvunworks::foundation::Error<> ReleaseWrites();
    /// Before the program ends: waits for the running write, then writes the settings as they are now when any
    /// Save was asked for. A follow-up write waits for a later frame, which the end of the program never runs,
    /// so without this the last progress recorded (say, a game end's unlocks) could be lost.
    com::korvunworks::foundation::Error<> Flush();
    /// Why the settings file exists but could not be read at all, naming the file and the system's reason;
    /// while set, every Save and Flush is refused and the file stays as it was.
    const std::optional<std::string>& UnreadableFile() const { return m_unreadable; }
    /// How many unreadable settings files are kept aside, newest first; older ones are deleted.
    static constexpr int KEPT_UNREADABLE_FILES = 3;
    bool UsesEncryption() const { return true; }
    /// Runs before every write (and only then); derived settings hand their cloud-synced part on here.
    virtual void PreSave() { }

    /// Lists the fields stored in the file, by their JSON member names.
    virtual void Reflect(eng::Fields& f) = 0;

    CryptFile crypt;
    std::unique_ptr<FileStrategy> fileStrategy;

protected:
    BaseGameSettings(std::unique_ptr<FileStrategy> file, CryptFile cipher);
    /// Enciphered with the configured default key.
    explicit BaseGameSettings(std::unique_ptr<FileStrategy> file);

    /// Reads the file over the fields it names; the others keep their defaults.
    void Load();

private:
    /// The settings' text as the file would hold it. Refused while the file could not be read.
    com::korvunworks::foundation::Error<> SettingsText(std::string& json);
    /// The text enciphered, with the folder made ready for the write; only for a text the file does not hold
    /// yet, so a save that finds nothing changed neither enciphers nor touches the folder.
    com::korvunworks::foundation::Error<> Encipher(const std::string& json, std::vector<uint8_t>& cipher_text);
    /// Whether the file already holds these settings, as read at start or written since.
    bool FileHolds(const std::string& json) const;
    void KeepUnreadableFileAside();
    void DeleteOldUnreadableFiles();
    /// The kept-aside copies of this settings file, oldest first.
    std::vector<std::filesystem::path> UnreadableFiles() const;

    /// Lets a follow-up write queued on the main thread find out that the settings are gone.
    std::shared_ptr<BaseGameSettings*> m_self;
    bool m_saveAsked = false;
    int m_writeHolds = 0;
    bool m_heldSave = false;
    std::optional<std::string> m_unreadable;
    /// The settings' text the file holds, as read or last handed to a write; empty when unknown.
    std::string m_written;
};

} // namespace korvun::engine
