// Writes a float member through FieldsToJsonText for every finite float and compares the text with what the
// JSON library wrote for it when records were dumped from its tree: the double read back from the float's
// shortest text, in the library's own digits. Run once after a change to how floats are written; a unit test
// keeps the hard cases. Prints each float whose text differs and exits non-zero when any does.
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string LibraryText(float value)
{
    char shortest[64];
    auto [end, error] = std::to_chars(shortest, shortest + sizeof shortest - 1, value);
    *end = '\0';
    char digits[64];
    char* digits_end = nlohmann::detail::to_chars(digits, digits + sizeof digits, std::strtod(shortest, nullptr));
    return "{\"v\":" + std::string(digits, digits_end) + "}";
}

struct Tally {
    std::atomic<uint64_t> checked { 0 };
    std::atomic<uint64_t> differing { 0 };
    std::mutex printing;
};

void CheckRange(uint64_t first, uint64_t last, Tally& tally)
{
    float value = 0;
    eng::Fields fields;
    fields.Add("v", value);
    uint64_t checked = 0;
    for (uint64_t bits = first; bits < last; ++bits) {
        value = std::bit_cast<float>(static_cast<uint32_t>(bits));
        if (!std::isfinite(value)) continue;
        ++checked;
        const std::string written = eng::FieldsToJsonText(fields);
        const std::string expected = LibraryText(value);
        if (written == expected) continue;
        if (tally.differing.fetch_add(1) < 50) {
            const std::lock_guard<std::mutex> lock(tally.printing);
            std::printf(
                "0x%08x: %s, the library wrote %s\n", static_cast<unsigned>(bits), written.c_str(), expected.c_str());
        }
    }
    tally.checked += checked;
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 2u;
    const uint64_t count = uint64_t { 1 } << 32;
    Tally tally;
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i)
        workers.emplace_back(CheckRange, count * i / threads, count * (i + 1) / threads, std::ref(tally));
    for (std::thread& worker : workers)
        worker.join();
    std::printf("%llu finite floats checked, %llu written otherwise than the library wrote them\n",
        static_cast<unsigned long long>(tally.checked.load()), static_cast<unsigned long long>(tally.differing.load()));
    return tally.differing == 0 ? 0 : 1;
}
