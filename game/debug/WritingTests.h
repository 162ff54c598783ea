#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::experimental {

/// The record the file-writing benchmark writes and reads back.
struct TestWriting {
    static constexpr size_t kValues = 30000;
    /// kValues integers in [0, 100) from the shared generator.
    TestWriting();
    std::vector<int32_t> data;
    void Reflect(eng::Fields& f) { f.Add("data", data); }
};

/// A benchmark of writing and reading the same numbers as JSON text and as raw little-endian integers in the
/// data folder, each step timed in the loading-times suite under its name.
class WritingTests : public eng::Script {
    ENG_SCRIPT(WritingTests, 0)

public:
    static constexpr int kPasses = 1000;

    TestWriting dataToWrite;
    std::string jsonfilename = "testjson.json";
    std::string binFile = "testbin.bin";

    /// One pass of the four timed steps; an empty text, or why a step failed (the file named).
    std::string RunPass();

    void Reflect(eng::Fields& f) override;

protected:
    void OnFirstFrame() override;
};

} // namespace korvun::experimental
