#pragma once

#include "foundation/data/Context.h"

#include <string_view>

namespace korvun::engine {

class FileStrategy;

/// Writes a saved game: the body is built in memory while objects serialise themselves; the header (magic,
/// version, chapter table) is built from the final chapter table when the file is written.
class SaveContext final : public Context {
public:
    SaveContext(SerializationVersion save_version, bool quitting);
    ~SaveContext() override;

    /// Begins a chapter: its marker (the name) goes into the body and the previous chapter ends here.
    /// False when a chapter of that name exists already; it is begun anyway and readers find only the first.
    bool Chapter(std::string_view identifier) override;

    /// The header for the chapter table as it stands, positioned at its start.
    MemoryStream GetMetaData() const;
    /// Header and body in one piece, as they go to disk.
    std::vector<uint8_t> ToFileBytes() const;
    int64_t BodyLength() const { return m_stream.Length(); }

    /// Header and body through the file abstraction in one synchronous write; the write's error comes back.
    com::korvunworks::foundation::Error<> WriteToFile(FileStrategy& file);
    /// Header and body to the named file of the persistent data folder (a rooted name stands for itself),
    /// replaced atomically so that a failed write leaves the previous save intact.
    com::korvunworks::foundation::Error<> WriteToFile(std::string_view filename);

    void Dispose() override;

    /// The body, for a load context reading back what was saved.
    const MemoryStream& Body() const { return m_stream; }

private:
    bool m_disposed = false;
};

} // namespace korvun::engine
