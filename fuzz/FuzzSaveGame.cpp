// Saved games: the header and chapter table, the save summary, and every chapter read with every value
// encoding the context knows, the old value record included.

#include "fuzz/FuzzSupport.h"
#include "fuzz/SaveGameSample.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/NrbfRecord.h"
#include "foundation/data/SaveMeta.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace korvun::engine;

// Bounds that keep one input fast while still reaching every chapter of a real save.
constexpr size_t MaxChapters = 8;
constexpr int MaxRepeats = 64;

/// One read of each encoding; the index picks which.
constexpr int EncodingCount = 24;
/// The encodings one input reads on their own; the input picks which, so a run reaches them all.
constexpr int EncodingsAnInput = 6;
void ReadEncoding(LoadContext& c, int which)
{
    switch (which) {
    case 0:
        c.ReadByte();
        break;
    case 1:
        c.ReadShort();
        break;
    case 2:
        c.ReadInt();
        break;
    case 3:
        c.ReadUlong();
        break;
    case 4:
        c.ReadFloat();
        break;
    case 5:
        c.ReadString();
        break;
    case 6:
        c.ReadBool();
        break;
    case 7:
        c.ReadVector2();
        break;
    case 8:
        c.ReadVector3();
        break;
    case 9:
        c.ReadColor();
        break;
    case 10:
        c.ReadDateTime();
        break;
    case 11:
        c.ReadTimeSpan();
        break;
    case 12:
        c.ReadGuid();
        break;
    case 13: {
        int64_t v = 0;
        c.Read(v);
        break;
    }
    case 14: {
        std::vector<float> v;
        c.ReadList(v);
        break;
    }
    case 15: {
        std::vector<eng::Vector2> v;
        c.ReadList(v);
        break;
    }
    case 16: {
        std::vector<uint8_t> v;
        c.Read(v);
        break;
    }
    case 17: {
        std::vector<int16_t> v;
        c.Read(v);
        break;
    }
    case 18: {
        std::vector<int32_t> v;
        c.Read(v);
        break;
    }
    case 19: {
        std::vector<float> v;
        c.Read(v);
        break;
    }
    case 20: {
        std::optional<std::string> v;
        c.Serialize(v);
        break;
    }
    case 21: {
        vesko_fuzz::Stance v = vesko_fuzz::Stance::Calm;
        c.SerializeEnum(v, false);
        break;
    }
    case 22: {
        vesko_fuzz::FieldRecord v;
        c.SerializeByFields(v);
        break;
    }
    default:
        nrbf::ReadUInt32Record(c.Stream(), "state");
        break;
    }
}

/// Runs reads from the chapter's start until one fails, the chapter ends or the bound is reached. Opening
/// the chapter reads its marker, so it belongs to the pass like every other read.
void ReadRepeatedly(LoadContext& c, const std::string& chapter, const std::function<void(int)>& read)
{
    (void)Context::RunPass([&] {
        if (!c.Chapter(chapter)) return;
        for (int i = 0; i < MaxRepeats && c.Stream().Remaining() > 0; ++i) {
            const int64_t before = c.Stream().Position();
            read(i);
            if (c.Stream().Position() == before) break;
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    vesko_fuzz::MemoryFile file(std::vector<uint8_t>(data, data + size), "fuzz.quellmarksave");
    LoadContext load(file);
    if (!load.HasSource()) {
        // A refused file must answer every read with a failed pass, never with data.
        if (!Context::RunPass([&] { load.ReadInt(); }).HasError()) vesko_fuzz::Broken("refused save gave a value");
        return 0;
    }

    (void)SaveMeta::Read(load);

    std::vector<std::string> names;
    for (const Context::ChapterBundle& chapter : load.chapters) {
        if (names.size() == MaxChapters) break;
        names.push_back(chapter.name);
    }
    const SerializationVersion file_version = load.version;
    // Records stay alive until Complete, which calls back the ones that asked for it.
    std::vector<std::unique_ptr<vesko_fuzz::Sample>> samples;
    // The world's own records, at the file's version and at the versions where their layout changes; a file at
    // one of those versions is not read at it twice, since a second read of the same bytes at the same version
    // reaches nothing new.
    std::vector<SerializationVersion> versions { file_version };
    for (const SerializationVersion version :
        { SerializationVersion::V26, SerializationVersion::V38, CurrentSerializationVersion })
        if (std::find(versions.begin(), versions.end(), version) == versions.end()) versions.push_back(version);
    // Every failed read unwinds, which is most of an input's time, so an input takes a share of the passes that
    // reach the same code on other bytes, picked by its last byte: each chapter is read at the file's version
    // and one layout version, and a few encodings each get their own pass over one chapter.
    const size_t pick = size == 0 ? 0 : data[size - 1];
    const size_t encodings_chapter = names.empty() ? 0 : pick % names.size();
    for (size_t at = 0; at < names.size(); ++at) {
        const std::string& name = names[at];
        std::vector<SerializationVersion> read_at { file_version };
        if (versions.size() > 1) read_at.push_back(versions[1 + (at + pick) % (versions.size() - 1)]);
        for (const SerializationVersion version : read_at) {
            load.version = version;
            vesko_fuzz::Sample& sample = *samples.emplace_back(std::make_unique<vesko_fuzz::Sample>());
            const com::korvunworks::foundation::Error<> read = Context::RunPass([&] {
                if (load.Chapter(name)) load.Serialize(sample);
            });
            if (read.HasError() && vesko_fuzz::Verbose())
                std::fprintf(stderr, "chapter '%s' at version %d: %s\n", name.c_str(), VersionNumber(version),
                    read.error().value_or("").c_str());
        }
        load.version = file_version;
        // Some encodings on their own over the chosen chapter, then all of them in turn over every chapter.
        if (at == encodings_chapter)
            for (int step = 0; step < EncodingsAnInput; ++step) {
                const int which = static_cast<int>((pick + static_cast<size_t>(step)) % EncodingCount);
                ReadRepeatedly(load, name, [&](int) { ReadEncoding(load, which); });
            }
        ReadRepeatedly(load, name, [&](int i) { ReadEncoding(load, i % EncodingCount); });
    }
    load.Complete();
    for (const std::unique_ptr<vesko_fuzz::Sample>& sample : samples)
        sample->Use();

    // Positions the file does not have are refused; a chapter the table does not name is not found.
    if (load.Seek(-1) || load.Seek(load.Stream().Length() + 1)) vesko_fuzz::Broken("sought outside the stream");
    (void)Context::RunPass([&] { (void)load.Chapter("no such chapter in any save"); });
    load.SeekEOF();
    load.Dispose();
    return 0;
}
