#pragma once

#include "tools/mapgen/GeneratedMap.h"
#include "tools/mapgen/MapSketch.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <string>

// The small map's sketch (five zones, a river, a mountain with its cave and a project zone) for the
// generator's tests.

namespace korvun::mapgen::test {

inline MapSketch SmallSketch()
{
    auto sketch = ReadMapSketch(std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/maps/small/small.json");
    EXPECT_FALSE(sketch.HasError()) << sketch.ErrorText();
    return sketch.HasError() ? MapSketch {} : sketch.Value();
}

inline GeneratedMap SmallMap()
{
    auto map = GenerateMap(SmallSketch());
    EXPECT_FALSE(map.HasError()) << map.ErrorText();
    return map.HasError() ? GeneratedMap {} : map.Value();
}

} // namespace korvun::mapgen::test
