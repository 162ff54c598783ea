#include "foundation/data/BaseGameSettings.h"

#include "foundation/core/Log.h"
#include "foundation/core/RoutineRunner.h"
#include "foundation/core/Singleton.h"
#include "foundation/data/FileStrategy.h"

#include "eng/core/Fields.h"
#include "eng/io/Json.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

namespace korvun::engine {

namespace {
/// Characters as a reader counts them: every byte that does not continue a UTF-8 sequence.
size_t CountCharacters(std::string_view text)
{
    size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return characters;
}

/// "20261226-101502-123", in universal time, for names of kept-aside files.
std::string FileTimeStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds
        = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts {};
    gmtime_r(&seconds, &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", parts.tm_year + 1900, parts.tm_mon + 1,
        parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(milliseconds));
    return text;
}
} // namespace

BaseGameSettings::BaseGameSettings(std::unique_ptr<FileStrategy> file, CryptFile cipher)
    : crypt(std::move(cipher))
    , fileStrategy(std::move(file))
    , m_self(std::make_shared<BaseGameSettings*>(this))
{
    // A follow-up write is queued for the runner's main-thread pass, so the runner must exist by then (it cannot
    // while no engine runs; queued jobs then wait for the first one).
    Singleton<RoutineRunner>::TryInstance();
}

BaseGameSettings::BaseGameSettings(std::unique_ptr<FileStrategy> file)
    : BaseGameSettings(std::move(file), CryptFile())
{
}

BaseGameSettings::~BaseGameSettings() = default;

void BaseGameSettings::Load()
{
    const std::string path = fileStrategy->FullPath();
    if (!fileStrategy->Occupied()) {
        Log::Info("Cannot load gamesettings. File '{0}' does not exist (yet). Loaded defaults instead.", path);
        return;
    }
    // A file that cannot be read cannot be kept aside either: whatever it holds is the player's, so it stays
    // and nothing is written over it. A folder or a pipe in the file's place is read as such and refused with
    // that reason.
    const com::korvunworks::foundation::Error<std::vector<uint8_t>> data = fileStrategy->Read();
    if (data.HasError()) {
        m_unreadable = "The settings file '" + path + "' exists but cannot be read (" + data.ErrorText()
            + "); it is kept as it is and the settings are not saved";
        Log::Error("{0}", *m_unreadable);
        return;
    }
    if (data.GetValue().empty()) {
        Log::Warning("Failed to read data from {0}", path);
        return;
    }
    // A wrong key, damaged cipher text or malformed JSON: whatever the file named stays unread, so it is kept
    // aside before the next Save can replace it.
    const com::korvunworks::foundation::Error<std::string> json = crypt.DecryptData(data.GetValue());
    std::optional<std::string> failure = json.error();
    if (!failure) {
        eng::Fields fields;
        Reflect(fields);
        const eng::IoResult read = eng::FieldsFromJsonText(fields, json.GetValue());
        if (read.HasError())
            failure = read.ErrorText();
        else
            m_written = json.GetValue();
    }
    if (failure) {
        Log::Error("Unable to load settings from '{0}'. Exception: '{1}'", path, *failure);
        Log::Exception("line 66 settings");
        KeepUnreadableFileAside();
    }
}

com::korvunworks::foundation::Error<> BaseGameSettings::Save()
{
    using com::korvunworks::foundation::Error;
    // Asked for even when it cannot start now, so that Flush at the end tries again and reports the failure.
    m_saveAsked = true;
    if (m_writeHolds > 0) {
        m_heldSave = true;
        return m_unreadable ? Error<>(*m_unreadable) : Error<>::none();
    }
    std::string json;
    if (Error<> made = SettingsText(json); made.HasError()) return made;
    if (FileHolds(json)) return Error<>::none();
    std::vector<uint8_t> cipher_text;
    if (Error<> ready = Encipher(json, cipher_text); ready.HasError()) return ready;
    PreSave();
    Log::Info("Saving game settings");
    // A write asked for while one runs is dropped and asked again later, so only a write that starts now is
    // known to put these settings in the file.
    if (!fileStrategy->isWriting()) m_written = json;
    fileStrategy->WriteAsync(std::move(cipher_text), [self = std::weak_ptr<BaseGameSettings*>(m_self)] {
        if (const std::shared_ptr<BaseGameSettings*> settings = self.lock()) (void)(*settings)->Save();
    });
    return Error<>::none();
}

com::korvunworks::foundation::Error<> BaseGameSettings::Flush()
{
    using com::korvunworks::foundation::Error;
    fileStrategy->WaitForBackgroundWrite();
    if (!m_saveAsked) return Error<>::none();
    std::string json;
    if (Error<> made = SettingsText(json); made.HasError()) return made;
    if (FileHolds(json)) return Error<>::none();
    std::vector<uint8_t> cipher_text;
    if (Error<> ready = Encipher(json, cipher_text); ready.HasError()) return ready;
    PreSave();
    Error<> written = fileStrategy->Write(cipher_text);
    if (!written.HasError()) m_written = std::move(json);
    return written;
}

com::korvunworks::foundation::Error<> BaseGameSettings::ReleaseWrites()
{
    if (m_writeHolds > 0) --m_writeHolds;
    if (m_writeHolds > 0 || !m_heldSave) return com::korvunworks::foundation::Error<>::none();
    m_heldSave = false;
    return Save();
}

bool BaseGameSettings::FileHolds(const std::string& json) const
{
    // A write of the same text under way will hold it, unless it fails (and then the next save tries again).
    if (m_written.empty() || json != m_written || fileStrategy->lastWriteFailed()) return false;
    return fileStrategy->isWriting() || fileStrategy->Exists();
}

com::korvunworks::foundation::Error<> BaseGameSettings::SettingsText(std::string& json)
{
    using com::korvunworks::foundation::Error;
    if (m_unreadable) return Error<>(*m_unreadable);
    eng::Fields fields;
    Reflect(fields);
    json = eng::FieldsToJsonText(fields);
    return Error<>::none();
}

com::korvunworks::foundation::Error<> BaseGameSettings::Encipher(
    const std::string& json, std::vector<uint8_t>& cipher_text)
{
    using com::korvunworks::foundation::Error;
    cipher_text = crypt.EncryptData(json);
    // A text has no more characters than bytes: only a cipher text shorter than its bytes may fall short of them.
    const bool short_of_text = cipher_text.size() < json.size() && cipher_text.size() < CountCharacters(json);
    if (cipher_text.empty() || short_of_text) {
        Log::Warning("The encrypted game settings only has {0} bytes. That's less than the json with {1} characters.",
            static_cast<int64_t>(cipher_text.size()), static_cast<int64_t>(CountCharacters(json)));
    }
    // An empty write would wipe the file the player has; the settings stay in memory for the next Save.
    if (cipher_text.empty()) return Error<>("The game settings could not be enciphered; nothing was written");
    if (Error<> ready = fileStrategy->PrepareToWrite(); ready.HasError()) {
        Log::Error("Cannot save the game settings: {0}", ready.ErrorText());
        return ready;
    }
    return Error<>::none();
}

void BaseGameSettings::KeepUnreadableFileAside()
{
    const std::string original = fileStrategy->filename();
    // The newest copy must sort after every kept one (the pruning keeps the last names), also when two files
    // are set aside within one millisecond or the clock steps back.
    const std::vector<std::filesystem::path> kept = UnreadableFiles();
    const std::string newest = kept.empty() ? std::string() : kept.back().filename().string();
    const std::string stamped = original + ".unreadable-" + FileTimeStamp();
    std::string aside = stamped;
    for (int n = 1; aside <= newest; ++n) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%03d", n);
        aside = (stamped <= newest ? newest : stamped) + suffix;
    }
    fileStrategy->Rename(aside, "");
    const bool moved = fileStrategy->filename() == aside;
    // The handle keeps naming the settings file, which the next Save creates afresh.
    fileStrategy->SetFilename(original);
    if (moved)
        Log::Warning("The unreadable settings file was kept as '{0}'.", aside);
    else
        Log::Error("The unreadable settings file '{0}' could not be kept aside; the next save replaces it.", original);
    DeleteOldUnreadableFiles();
}

std::vector<std::filesystem::path> BaseGameSettings::UnreadableFiles() const
{
    const std::string prefix = fileStrategy->filename() + ".unreadable-";
    std::error_code error;
    std::vector<std::filesystem::path> kept;
    for (const std::filesystem::directory_entry& entry :
        std::filesystem::directory_iterator(fileStrategy->directory(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.is_regular_file(error)) kept.push_back(entry.path());
    }
    std::sort(kept.begin(), kept.end(),
        [](const std::filesystem::path& a, const std::filesystem::path& b) { return a.filename() < b.filename(); });
    return kept;
}

void BaseGameSettings::DeleteOldUnreadableFiles()
{
    // The names sort as the copies were made, so the newest sort last.
    const std::vector<std::filesystem::path> kept = UnreadableFiles();
    std::error_code error;
    for (size_t i = 0; i + KEPT_UNREADABLE_FILES < kept.size(); ++i) {
        if (std::filesystem::remove(kept[i], error))
            Log::Info("Deleted the old unreadable settings file '{0}'.", kept[i].string());
        else
            Log::Warning(
                "Could not delete the old unreadable settings file '{0}': {1}", kept[i].string(), error.message());
    }
}

} // namespace korvun::engine
