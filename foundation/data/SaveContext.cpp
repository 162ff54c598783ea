/*
 * Collects a save's body in memory, tracks where its chapters begin and end, and joins header and
 * body when the save is written out. Chapter must be called before the data that belongs to it,
 * since a chapter is simply the stretch of body up to the next call. Writing out leaves the body
 * as it is; Dispose then empties it, so it has to come last.
 */
#include "foundation/data/SaveContext.h"

#include "foundation/core/Benchmark.h"
#include "foundation/core/Error.h"
#include "foundation/core/Log.h"
#include "foundation/data/FileStrategy.h"
#include "foundation/data/FileStreamStrategy.h"

#include "eng/io/Files.h"

#include <algorithm>
#include <filesystem>

namespace korvun::engine {

using com::korvunworks::foundation::Error;

SaveContext::SaveContext(SerializationVersion save_version, bool quitting)
    : Context(Phase::Saving, save_version, quitting)
{
}

SaveContext::~SaveContext()
{
    if (!m_disposed) Dispose();
}

bool SaveContext::Chapter(std::string_view identifier)
{
    Log::Info("Beginning chapter '{0}'", std::string(identifier));
    // Taken before the marker is written, so a chapter's range includes its own marker. With 120
    // bytes written, the previous chapter ends at 120 and the new one starts at 120.
    const int32_t body_length = static_cast<int32_t>(m_stream.Length());
    if (!chapters.empty()) chapters.back().end = body_length;

    const bool unique = std::ranges::none_of(chapters, [&](const ChapterBundle& c) { return c.name == identifier; });
    if (!unique)
        Log::Error("Saving chapter '{0}' is not unique. Another chapter has the same name. Saving anyway, but "
                   "loading will probably break.",
            std::string(identifier));

    // The end stays -1 while the chapter is open; the next call to Chapter fills it in.
    chapters.push_back(ChapterBundle { std::string(identifier), body_length, -1, -1 });
    Write(identifier);
    return unique;
}

MemoryStream SaveContext::GetMetaData() const
{
    MemoryStream header;
    BinaryWriter w(header);
    const int32_t body_length = static_cast<int32_t>(m_stream.Length());
    w.WriteString(magicstring);
    w.WriteInt32(VersionNumber(version));
    w.WriteInt32(static_cast<int32_t>(chapters.size()));
    for (const ChapterBundle& chapter : chapters) {
        w.WriteString(chapter.name);
        // Offsets count from the start of the body, so they hold whatever length the header turns
        // out to have.
        w.WriteInt32(chapter.start);
        // A chapter still open is listed as ending at the present body length. The table itself
        // keeps -1, so more can be written and a later header will show the new end.
        w.WriteInt32(chapter.end == -1 ? body_length : chapter.end);
    }
    header.SetPosition(0);
    return header;
}

std::vector<uint8_t> SaveContext::ToFileBytes() const
{
    std::vector<uint8_t> bytes = GetMetaData().Bytes();
    bytes.insert(bytes.end(), m_stream.Bytes().begin(), m_stream.Bytes().end());
    return bytes;
}

Error<> SaveContext::WriteToFile(FileStrategy& file)
{
    Benchmark benchmark(Format("Writing {0} bytes to {1}", BodyLength(), file.filename()));
    return file.Write(ToFileBytes());
}

Error<> SaveContext::WriteToFile(std::string_view filename)
{
    Benchmark benchmark(Format("Writing {0} bytes to {1}", BodyLength(), std::string(filename)));
    const std::vector<uint8_t> bytes = ToFileBytes();
    const std::filesystem::path path = GetFullFilePath(filename);
    // The folder is made first; when it cannot be made or written, the answer names it and the system's
    // reason rather than the temporary file the atomic write would have needed.
    if (Error<> folder = FileStreamStrategy::PrepareFolderFor(path); folder.HasError()) return folder;
    const eng::IoResult written = eng::WriteFileBytesAtomic(path, bytes);
    if (written.HasError()) return Error<>(written.ErrorText());
    return Error<>::none();
}

void SaveContext::Dispose()
{
    // A second call does nothing, which lets the destructor follow an explicit Dispose.
    if (m_disposed) return;
    m_disposed = true;
    Log::Info("Wrote {0} byte(s) to save context. SaveContext is now closed.", m_stream.Length());
    m_stream.Clear();
}

} // namespace korvun::engine
