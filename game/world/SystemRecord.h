#pragma once

#include "foundation/data/Serializable.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace korvun::engine {
class Context;
} // namespace korvun::engine

namespace korvun::game {

/// The saved record of a system a game may run without (a headless game, a level without it, a game whose systems
/// above the world are not assembled). The system writes its state through it, and the world writes it empty in
/// the system's place, so every saved game keeps the whole layout and loads in a game that has the system.
class SystemRecord {
public:
    virtual ~SystemRecord() = default;

    /// Reads or writes the record in its chapter. Answers false when loading meets an entry only the system itself
    /// can read; the rest of the chapter is then left unread.
    virtual bool Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) = 0;
    /// Whether the record holds nothing a game keeps.
    virtual bool Empty() const = 0;
    virtual std::string_view Chapter() const = 0;
};

/// The record of a system the world runs without, written empty; a read record that holds content is read past
/// with its chapter named, since nothing here can keep it.
void SerializeWithoutSystem(SystemRecord& record, korvun::engine::Context& context, korvun::engine::Phase phase);

/// The entries of a list whose count was written before them, in order: saving writes those held, loading
/// replaces them with those read, one by one, so a damaged count ends at the file's end instead of reserving it.
template <typename Entry, typename Body>
void SerializeEntries(korvun::engine::Phase phase, int32_t count, std::vector<Entry>& entries, Body&& body)
{
    std::vector<Entry> written;
    written.swap(entries);
    for (int32_t i = 0; i < count; ++i) {
        Entry entry = phase == korvun::engine::Phase::Saving ? written[static_cast<size_t>(i)] : Entry {};
        body(entry);
        entries.push_back(std::move(entry));
    }
}

} // namespace korvun::game
