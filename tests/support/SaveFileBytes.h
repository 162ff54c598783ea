#pragma once

#include "foundation/data/SaveMeta.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

/// The chapter table of a saved game's bytes, as its header lists it.
struct SaveChapterTable {
    struct Entry {
        std::string name;
        size_t nameEnd = 0; ///< The position after the name's last byte.
        size_t entryStart = 0;
        size_t entryEnd = 0;
        int32_t start = 0;
        int32_t end = 0;
    };
    std::vector<Entry> chapters;
    size_t countAt = 0;
    size_t headerEnd = 0;

    explicit SaveChapterTable(const std::vector<uint8_t>& bytes)
    {
        size_t at = 0;
        const auto text = [&] {
            size_t length = 0;
            for (int shift = 0;; shift += 7) {
                const uint8_t byte = bytes.at(at++);
                length |= static_cast<size_t>(byte & 0x7F) << shift;
                if ((byte & 0x80) == 0) break;
            }
            if (at + length > bytes.size()) throw std::out_of_range("a chapter name past the file's end");
            std::string read(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
            return read;
        };
        const auto number = [&] {
            uint32_t value = 0;
            for (int i = 0; i < 4; ++i)
                value |= static_cast<uint32_t>(bytes.at(at++)) << (8 * i);
            return static_cast<int32_t>(value);
        };
        text();
        number();
        countAt = at;
        const int32_t count = number();
        for (int32_t i = 0; i < count; ++i) {
            Entry entry;
            entry.entryStart = at;
            entry.name = text();
            entry.nameEnd = at;
            entry.start = number();
            entry.end = number();
            entry.entryEnd = at;
            chapters.push_back(entry);
        }
        headerEnd = at;
    }
};

/// The save as a game wrote it before saves ended with their check value: the last chapter left out of the
/// table and the body. Unchanged when it has no check value.
inline std::vector<uint8_t> WithoutItsCheck(const std::vector<uint8_t>& bytes)
{
    const SaveChapterTable table(bytes);
    if (table.chapters.empty() || table.chapters.back().name != korvun::engine::SaveMeta::CHECK_CHAPTER) return bytes;
    const SaveChapterTable::Entry& check = table.chapters.back();
    std::vector<uint8_t> old(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(check.entryStart));
    const auto count = static_cast<uint32_t>(table.chapters.size() - 1);
    for (size_t i = 0; i < 4; ++i)
        old[table.countAt + i] = static_cast<uint8_t>(count >> (8 * i));
    old.insert(old.end(), bytes.begin() + static_cast<std::ptrdiff_t>(table.headerEnd),
        bytes.begin() + static_cast<std::ptrdiff_t>(table.headerEnd + static_cast<size_t>(check.start)));
    return old;
}

} // namespace test_support
