#pragma once

#include "foundation/core/Error.h"
#include "foundation/data/CryptFile.h"

#include <filesystem>
#include <memory>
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
/// silently; only the newest few such copies are kept.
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
    /// Before the program ends: waits for the running write, then writes the settings as they are now when any
    /// Save was asked for. A follow-up write waits for a later frame, which the end of the program never runs,
    /// so without this the last progress recorded (say, a game end's unlocks) could be lost.
    com::korvunworks::foundation::Error<> Flush();
    /// How many unreadable settings files are kept aside, newest first; older ones are deleted.
    static constexpr int KEPT_UNREADABLE_FILES = 3;
    bool UsesEncryption() const { return true; }
    /// Runs before every write; derived settings hand their cloud-synced part on here.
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
    /// The settings as the file holds them, enciphered, with the folder made ready for the write.
    com::korvunworks::foundation::Error<> Encipher(std::vector<uint8_t>& cipher_text);
    void KeepUnreadableFileAside();
    void DeleteOldUnreadableFiles();
    /// The kept-aside copies of this settings file, oldest first.
    std::vector<std::filesystem::path> UnreadableFiles() const;

    /// Lets a follow-up write queued on the main thread find out that the settings are gone.
    std::shared_ptr<BaseGameSettings*> m_self;
    bool m_saveAsked = false;
};

} // namespace korvun::engine
