// Right-to-left formatting runs on every write of a label's text: reversal, shaping and the run fix-ups of one
// line of Dari text with a number and markup, as a label whose text changes every frame pays them.

#include "foundation/data/LocalizedText.h"

#include "eng/text/Utf8.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void ReverseUnReversablesOfALine(benchmark::State& state)
{
    const std::string line = "\u0633\u0644\u0627\u0645 <b>1,234.5</b> {0} Quellmark \u0639\u0644\u06CC\u06A9\u0645";
    std::u32string chars = eng::DecodeUtf8(line);
    for (auto _ : state) {
        std::u32string copy = chars;
        korvun::engine::LocalizedText::ReverseUnReversables(copy);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(ReverseUnReversablesOfALine);

void ColourAndTagFixUps(benchmark::State& state)
{
    const std::string text = "<color=#FF0000>\u0633\u0644\u0627\u0645</color> <b>12</b> \u0639\u0644\u06CC\u06A9\u0645";
    for (auto _ : state) {
        std::string fixed = korvun::engine::LocalizedText::ColourFixerRightToLeft(
            korvun::engine::LocalizedText::SwapSpecialCharacters(text));
        benchmark::DoNotOptimize(fixed.data());
    }
}
BENCHMARK(ColourAndTagFixUps);

} // namespace
