#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace test_support {

/// Byte values written as ints, so that expected records read as the hex tables they are.
inline std::vector<uint8_t> Bytes(std::initializer_list<int> bytes)
{
    std::vector<uint8_t> out;
    for (int b : bytes)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

} // namespace test_support
