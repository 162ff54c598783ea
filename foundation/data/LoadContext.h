#pragma once

#include "foundation/data/Context.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvun::engine {

class FileStrategy;
class SaveContext;

/// Reads a saved game. After construction the reader stands at the first body byte; chapters may then be
/// opened in any order and as often as needed.
///
/// A source that is missing, truncated, of an unknown version or with an impossible chapter table is
/// refused: the reason is logged and kept (LoadError), no chapter is found and every read fails the pass.
class LoadContext final : public Context {
public:
    /// How far the chapter table is checked against the bytes the file holds.
    enum class ChapterCheck {
        /// Every chapter must lie inside the file, or the file is refused: a whole game is about to be read.
        WholeFile,
        /// Only the chapters opened must: a save list reads the header chapter alone, so a file cut short
        /// after it still lists; opening a damaged chapter fails the pass with the reason.
        ChaptersAsOpened,
    };

    /// A file of the persistent data folder (or the given path when fullpath), else the packaged resource
    /// of that path.
    LoadContext(std::string_view filename, bool fullpath, ChapterCheck check = ChapterCheck::WholeFile);
    /// The whole file, read through the file abstraction.
    explicit LoadContext(FileStrategy& file, ChapterCheck check = ChapterCheck::WholeFile);
    /// What a save context holds in memory.
    explicit LoadContext(const SaveContext& save);
    ~LoadContext() override;

    /// Positions the reader after the named chapter's marker; false when there is no such chapter or the source
    /// was refused (LoadError says why). A chapter that lies outside the file throws DataFormatError with the
    /// reason.
    bool Chapter(std::string_view identifier) override;
    /// Moves to an absolute stream position; false (and no move) outside the stream.
    bool Seek(int64_t offset);
    bool Seek(const ChapterBundle* chapter);
    /// Moves to the end, for callers that read only part of the file on purpose.
    void SeekEOF();
    /// Moves past the rest of the chapter opened last, for a reader that keeps nothing more of it.
    void SkipRestOfChapter();

    void Dispose() override;

    /// A whole saved game is read: a chapter the reader asks for and the file lacks, or whose marker is not
    /// its name, fails the pass with the chapter's name instead of reading on from the wrong place.
    void RequireEveryChapter() { m_require_chapters = true; }
    /// While on, a chapter left before its end (or read past it) fails the pass when the next one opens,
    /// instead of only being logged: a record read short was read at the wrong version or is damaged.
    void RequireChapterEnds(bool required) { m_require_chapter_ends = required; }
    /// Throws DataFormatError naming the chapter opened last when reading did not stop exactly at its end.
    void RequireCurrentChapterEnded() const;
    bool HasChapter(std::string_view identifier) const;
    /// The chapters of the file that no reader opened, in file order: parts of the game this build does not
    /// read.
    std::vector<std::string> UnreadChapters() const;

    /// Error<>::none() when the header was read; otherwise why the source was refused.
    com::korvunworks::foundation::Error<> LoadError() const;
    bool HasSource() const { return m_source_error.empty(); }

    /// Absolute stream position of the first body byte.
    int64_t chapterOffset = 0;
    /// The chapter opened last; none before the first successful Chapter.
    ChapterBundle* currentChapter = nullptr;

protected:
    void RequireSource() override;

private:
    void ReadHeader(MemoryStream& header);
    void Refuse(std::string reason);

    std::string m_source_error;
    ChapterCheck m_check = ChapterCheck::WholeFile;
    /// Chapters that lie (partly) outside the file, with the reason, under ChaptersAsOpened.
    std::vector<std::pair<std::string, std::string>> m_damaged_chapters;
    std::vector<bool> m_opened; ///< Per chapter of the table, whether a reader opened it.
    bool m_require_chapters = false;
    bool m_require_chapter_ends = false;
    bool m_disposed = false;
};

} // namespace korvun::engine
