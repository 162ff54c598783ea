/*
 * Opens a saved game, parses its header into a chapter table and moves a reader between the named
 * chapters. The constructors differ only in where the bytes come from; they load m_stream and then
 * run ReadHeader. A failure on the way goes through Refuse, whose stored reason is what HasSource,
 * LoadError and RequireSource look at afterwards. Table offsets are relative to the body, so
 * chapterOffset has to be added before they are used as stream positions. Chapter also compares
 * where the previous chapter's reader stopped with that chapter's end, which makes the order of
 * calls matter.
 */
#include "foundation/data/LoadContext.h"

#include "foundation/core/Error.h"
#include "foundation/core/Log.h"
#include "foundation/data/FileStrategy.h"
#include "foundation/data/SaveContext.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/res/Resources.h"

#include <algorithm>

namespace korvun::engine {

using com::korvunworks::foundation::Error;

namespace {

// A chapter table entry takes at least a one-byte name length and two int32 offsets.
constexpr int64_t SmallestChapterEntry = 9;

/// A packaged resource of that path (saves shipped with the game, as plain or ".bytes" files). The
/// resource lookup refuses rooted paths and paths leading out of the data folder.
std::optional<std::filesystem::path> PackagedResource(const std::filesystem::path& path)
{
    // The path is tried as given first, then with ".bytes" added.
    static constexpr std::string_view Extensions[] = { "", ".bytes" };
    const std::string resource_path = path.generic_string();
    if (!eng::Resources::IsSafePath(resource_path)) return std::nullopt;
    return eng::Resources::FindFile(resource_path, Extensions);
}

std::string JoinChapterNames(const std::vector<Context::ChapterBundle>& chapters)
{
    std::string names;
    for (const Context::ChapterBundle& chapter : chapters) {
        if (!names.empty()) names += ",";
        names += chapter.name;
    }
    return names;
}

} // namespace

// Version V0 is only a starting value; ReadHeader replaces it with the version found in the file.
LoadContext::LoadContext(std::string_view filename, bool fullpath, ChapterCheck check)
    : Context(Phase::Loading, SerializationVersion::V0, false)
    , m_check(check)
{
    const std::filesystem::path path = fullpath ? std::filesystem::path(filename) : GetFullFilePath(filename);
    // Starts as a failure only to have a value: the branches that reach the HasError check below
    // have replaced it by then.
    eng::IoValue<std::vector<uint8_t>> bytes = eng::IoResult::Failure("");
    // Tested before the file lookup so that a folder gets its own reason instead of the general
    // "Could not open".
    if (eng::FolderExists(path)) {
        Log::Error("Could not open '{0}' for deserialization: it is a folder.", path.string());
        Refuse("'" + path.string() + "' is a folder, not a saved game");
        return;
    }
    // A file on disk wins over a packaged resource of the same path.
    if (eng::FileExists(path)) {
        bytes = eng::ReadFileBytes(path);
    } else if (const std::optional<std::filesystem::path> resource = PackagedResource(path)) {
        bytes = eng::ReadFileBytes(*resource);
    } else {
        Log::Error("Could not open '{0}' for deserialization.", path.string());
        Refuse("Could not open '" + path.string() + "' for deserialization.");
        return;
    }
    if (bytes.HasError()) {
        Log::Error("Could not open '{0}' for deserialization.", path.string());
        Refuse(bytes.ErrorText());
        return;
    }
    m_stream = MemoryStream(std::move(bytes.Value()));
    ReadHeader(m_stream);
}

LoadContext::LoadContext(FileStrategy& file, ChapterCheck check)
    : Context(Phase::Loading, SerializationVersion::V0, false)
    , m_check(check)
{
    if (!file.Exists()) {
        Log::Error("Created Load context from empty file: {0}", file.FullPath());
        Refuse("Created Load context from empty file: " + file.FullPath());
        return;
    }
    std::optional<std::vector<uint8_t>> bytes = file.ReadAll();
    if (!bytes) {
        Refuse("Unable to read file " + file.FullPath());
        return;
    }
    m_stream = MemoryStream(std::move(*bytes));
    ReadHeader(m_stream);
}

LoadContext::LoadContext(const SaveContext& save)
    : Context(Phase::Loading, SerializationVersion::V0, false)
{
    // A save context keeps header and body apart. The header is parsed from its own stream while
    // m_stream holds the body alone, so ReadHeader sets chapterOffset to 0.
    MemoryStream header = save.GetMetaData();
    m_stream = MemoryStream(save.Body().Bytes());
    ReadHeader(header);
    // A refusal has already cleared the stream, so there is only a position to set when the header
    // was accepted.
    if (HasSource()) m_stream.SetPosition(0);
}

LoadContext::~LoadContext()
{
    if (!m_disposed) Dispose();
}

// The reason must not be empty, since HasSource takes an empty reason to mean a good source.
// currentChapter points into the table and has to be reset together with it.
void LoadContext::Refuse(std::string reason)
{
    m_source_error = std::move(reason);
    chapters.clear();
    currentChapter = nullptr;
    m_stream.Clear();
}

void LoadContext::RequireSource()
{
    if (!HasSource()) throw DataFormatError(m_source_error);
}

Error<> LoadContext::LoadError() const
{
    if (HasSource()) return Error<>::none();
    return Error<>(m_source_error);
}

// Works in two steps: the header is parsed inside RunPass, which hands back a thrown format error
// as a result, and then the chapter ranges are checked against the body length.
void LoadContext::ReadHeader(MemoryStream& header)
{
    const Error<> read = RunPass([&] {
        BinaryReader r(header);
        const std::string magic = r.ReadString();
        // A wrong magic string only warns; the version and chapter count checks below decide
        // whether the source is refused.
        if (magic != magicstring)
            Log::Warning("Read magic string '{0}', which does not match expected value '{1}'. File is probably "
                         "not a save game.",
                magic, std::string(magicstring));

        const int32_t number = r.ReadInt32();
        const std::optional<SerializationVersion> known = KnownSerializationVersion(number);
        // A number above the newest known version gets the "newer version" message; other unknown
        // numbers, negative ones included, get the general one.
        if (!known && number > VersionNumber(CurrentSerializationVersion))
            throw DataFormatError("Save format version " + std::to_string(number)
                + " is not one this game can read: the save was made by a newer version (" + std::to_string(number)
                + ") of the game, and this one reads versions up to "
                + std::to_string(VersionNumber(CurrentSerializationVersion)));
        if (!known)
            throw DataFormatError("Save format version " + std::to_string(number)
                + " is not one this game can read (it reads versions up to "
                + std::to_string(VersionNumber(CurrentSerializationVersion)) + ")");
        version = *known;

        const int32_t count = r.ReadInt32();
        // Stops a damaged count from reserving a huge table. With 100 bytes remaining, 11 chapters
        // need at least 99 and pass, while 12 need 108 and are refused. The constant is 64 bits
        // wide, so the product cannot overflow.
        if (count < 0 || count * SmallestChapterEntry > header.Remaining())
            throw DataFormatError("Save header announces " + std::to_string(count)
                + " chapter(s), which the file cannot hold: the file is damaged or not a save game");
        // Filled locally and moved into place at the end, so a header that breaks off half-way
        // leaves no partial table.
        std::vector<ChapterBundle> table;
        table.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            ChapterBundle chapter;
            chapter.name = r.ReadString();
            chapter.start = r.ReadInt32();
            chapter.end = r.ReadInt32();
            table.push_back(std::move(chapter));
        }
        chapters = std::move(table);
    });
    if (read.HasError()) {
        Log::Error("Could not read the save header: {0}", *read.error());
        Refuse(*read.error());
        return;
    }

    // Header and body share m_stream when a file was read, and the body starts where the header
    // ended. If the header took 60 bytes of a 1000-byte file, the body has 940, and a chapter may
    // end at 940 but not at 941.
    chapterOffset = (&header == &m_stream) ? m_stream.Position() : 0;
    const int64_t body_length = m_stream.Length() - chapterOffset;
    for (const ChapterBundle& chapter : chapters) {
        if (chapter.start < 0 || chapter.start > chapter.end || chapter.end > body_length) {
            const std::string reason = "Chapter '" + chapter.name + "' claims bytes " + std::to_string(chapter.start)
                + " to " + std::to_string(chapter.end) + " of a body of " + std::to_string(body_length)
                + " byte(s): the file is truncated or damaged";
            if (m_check == ChapterCheck::ChaptersAsOpened) {
                // The chapter stays in the table, and the reason is kept for Chapter to throw if
                // someone opens it.
                m_damaged_chapters.emplace_back(chapter.name, reason);
                continue;
            }
            Log::Error("Could not read the save header: {0}", reason);
            // Refuse clears the table this loop walks over, so the function must return straight
            // after it.
            Refuse(reason);
            return;
        }
    }
}

bool LoadContext::Chapter(std::string_view identifier)
{
    // A refused source was logged with its reason when it was opened; LoadError() tells callers why.
    if (!HasSource()) return false;
    const int64_t position = m_stream.Position();
    // The reader should stand exactly at the end of the chapter it leaves. With chapterOffset 60
    // and a chapter end of 200, that is position 260; at 250, ten bytes were not read.
    if (currentChapter && chapterOffset + currentChapter->end != position) {
        if (m_require_chapter_ends) RequireCurrentChapterEnded();
        currentChapter->lastReadEarlyTerminatedOffset = position;
        Log::Error("Error reading chapter: '{0}', finished reading at offset {1} when {2} is expected. Next chapter "
                   "requested for reading: '{3}'",
            currentChapter->name, position, chapterOffset + currentChapter->end, std::string(identifier));
    }

    // With duplicate names the first entry in the table is the one opened.
    const auto found = std::ranges::find_if(chapters, [&](const ChapterBundle& c) { return c.name == identifier; });
    if (found == chapters.end()) {
        Log::Error("Chapter '{0}' is not found, loading will now likely crash. These chapters are available: {1}",
            std::string(identifier), JoinChapterNames(chapters));
        if (m_require_chapters)
            throw DataFormatError("the saved game has no chapter '" + std::string(identifier)
                + "' (the file is damaged or holds another game; its chapters are " + JoinChapterNames(chapters) + ")");
        return false;
    }

    // Index of the chapter that follows the current one, or 0 before the first. After the last
    // chapter it equals the table size and there is nothing to compare. The order affects only
    // this log entry.
    const size_t expected = currentChapter ? static_cast<size_t>(currentChapter - chapters.data()) + 1 : 0;
    if (expected < chapters.size() && &*found != &chapters[expected])
        Log::Info("Reading chapters out-of-order. This is unexpected, but supported. Requested to read '{0}' but "
                  "chronologically encountered '{1}'.",
            found->name, chapters[expected].name);

    const auto damaged = std::ranges::find_if(
        m_damaged_chapters, [&](const std::pair<std::string, std::string>& c) { return c.first == identifier; });
    // Thrown before currentChapter changes, so the chapter opened before stays the current one.
    if (damaged != m_damaged_chapters.end()) throw DataFormatError(damaged->second);

    currentChapter = &*found;
    // Sized on first use, when the table is final; UnreadChapters allows for it still being empty.
    m_opened.resize(chapters.size(), false);
    m_opened[static_cast<size_t>(&*found - chapters.data())] = true;
    // Fails for a chapter that starts at the very end of the stream, where no marker can follow.
    if (!Seek(chapterOffset + found->start)) {
        Log::Error("Chapter '{0}' is not found. The game will now probably crash.", std::string(identifier));
        return false;
    }
    // Each chapter's bytes begin with its own name. Reading it leaves the reader at the chapter's
    // data; a mismatch is only logged unless RequireEveryChapter was called.
    const std::string marker = ReadString();
    if (marker != identifier) {
        Log::Error("Expected serialisation chapter '{0}', but encountered '{1}'.", std::string(identifier), marker);
        if (m_require_chapters)
            throw DataFormatError("the saved game's chapter '" + std::string(identifier) + "' begins with '" + marker
                + "' instead of its name: the file is damaged");
    }
    return true;
}

void LoadContext::RequireCurrentChapterEnded() const
{
    if (currentChapter == nullptr) return;
    const int64_t position = m_stream.Position();
    const int64_t end = chapterOffset + currentChapter->end;
    // Stopping short and reading past the end are both failures.
    if (position == end) return;
    throw DataFormatError("the saved game's chapter '" + currentChapter->name + "' ends at offset "
        + std::to_string(end) + ", but its record finished at offset " + std::to_string(position)
        + ": the file is damaged or its version (" + std::to_string(VersionNumber(version))
        + ") is not the one it was written at");
}

bool LoadContext::HasChapter(std::string_view identifier) const
{
    return std::ranges::any_of(chapters, [&](const ChapterBundle& c) { return c.name == identifier; });
}

std::vector<std::string> LoadContext::UnreadChapters() const
{
    std::vector<std::string> unread;
    // Before the first chapter is opened m_opened is empty, and the index test makes the whole
    // table count as unread.
    for (size_t i = 0; i < chapters.size(); ++i)
        if (i >= m_opened.size() || !m_opened[i]) unread.push_back(chapters[i].name);
    return unread;
}

bool LoadContext::Seek(int64_t offset)
{
    // The end of the stream itself is refused here; SeekEOF is the way to get there.
    if (offset < 0 || offset >= m_stream.Length()) return false;
    m_stream.SetPosition(offset);
    return true;
}

bool LoadContext::Seek(const ChapterBundle* chapter)
{
    if (!chapter) return false;
    // Lands on the chapter's marker and not behind it, and leaves currentChapter as it was, so a
    // later end check still concerns the chapter last opened by name.
    return Seek(chapterOffset + chapter->start);
}

void LoadContext::SeekEOF()
{
    // Leaves no bytes over, so Dispose does not report the unread part as an error.
    m_stream.SetPosition(m_stream.Length());
}

void LoadContext::SkipRestOfChapter()
{
    // Puts the reader exactly where the end check of the next Chapter call expects it.
    if (currentChapter != nullptr) m_stream.SetPosition(chapterOffset + currentChapter->end);
}

void LoadContext::Dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    // Counted before the stream is cleared, since both numbers go into the log entry.
    const int64_t left = m_stream.Length() - m_stream.Position();
    if (left > 0)
        Log::Error("Read {0} bytes from load context. There are {1} byte(s) left. LoadContext is now closed.",
            m_stream.Position(), left);
    m_stream.Clear();
}

} // namespace korvun::engine
