/*
 * Times the same numbers going through a JSON file and a binary file, over and over. The first
 * frame runs the passes one after another; in each, both loaders replace the data in dataToWrite,
 * so what one step reads is what the next one writes. Each timed step has its own block, which
 * ends its timer before the next begins.
 */
#include "game/debug/WritingTests.h"

#include "foundation/core/Bench.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace korvun::experimental {

using korvun::engine::Bench;

TestWriting::TestWriting()
{
    data.reserve(kValues);
    for (size_t i = 0; i < kValues; ++i)
        data.push_back(korvun::engine::Rand::Default().RandomInt(0, 100));
}

void WritingTests::Reflect(eng::Fields& f)
{
    f.Add("jsonfilename", jsonfilename);
    f.Add("binFile", binFile);
}

void WritingTests::OnFirstFrame()
{
    // All 1000 passes run inside this one call, so the frame does not end before they do; the
    // first failed pass ends the rest with a warning.
    for (int pass = 0; pass < kPasses; ++pass)
        if (const std::string failed = RunPass(); !failed.empty()) {
            korvun::engine::Log::Warning("Writing benchmark stopped: {0}", failed);
            return;
        }
}

std::string WritingTests::RunPass()
{
    const std::filesystem::path folder = eng::PersistentFolder();
    const std::filesystem::path jsonPath = folder / jsonfilename;
    const std::filesystem::path binPath = folder / binFile;
    Bench::Suite& suite = Bench::Load();
    {
        auto timed = suite.Scoped("JSON Writer");
        std::ofstream out(jsonPath, std::ios::binary | std::ios::trunc);
        out << eng::ToJsonText(dataToWrite);
        if (!out) return "could not write " + jsonPath.string();
    }
    {
        auto timed = suite.Scoped("JSON Loader");
        const eng::IoValue<std::string> text = eng::ReadFileText(jsonPath);
        if (text.HasError()) return text.ErrorText();
        // A copy, not a new record: a new one would draw its numbers again.
        TestWriting read = dataToWrite;
        read.data.clear();
        if (const eng::IoResult parsed = eng::FromJsonText(read, text.Value()); parsed.HasError())
            return jsonPath.string() + ": " + parsed.ErrorText();
        // Replaced only after the parse succeeded, so a failed load leaves the numbers as they
        // were.
        dataToWrite = std::move(read);
    }
    {
        auto timed = suite.Scoped("Binary Writer");
        // Opened or created, never truncated: a longer file from an earlier run keeps its tail.
        if (!std::filesystem::exists(binPath)) std::ofstream(binPath, std::ios::binary).close();
        std::fstream out(binPath, std::ios::binary | std::ios::in | std::ios::out);
        for (const int32_t value : dataToWrite.data) {
            // Split by shifts, lowest byte first, so the file does not depend on the machine's
            // byte order: 99 becomes 63 00 00 00 in hex. The 30000 values take 120000 bytes.
            const auto bits = static_cast<uint32_t>(value);
            const std::array<char, 4> bytes { static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF) };
            out.write(bytes.data(), bytes.size());
        }
        if (!out) return "could not write " + binPath.string();
    }
    // Emptied between the timed blocks, since the loader below appends; the clearing counts
    // towards neither measurement.
    dataToWrite.data.clear();
    {
        auto timed = suite.Scoped("Binary Loader");
        std::ifstream in(binPath, std::ios::binary);
        std::array<unsigned char, 4> bytes {};
        // The loop ends at the first read that cannot fill four bytes, so a shorter remainder is
        // dropped.
        while (in.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
            dataToWrite.data.push_back(
                static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
                    | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24));
    }
    return "";
}

} // namespace korvun::experimental
