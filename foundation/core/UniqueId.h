#pragma once

#include "foundation/core/DynBitSet.h"

#include <cstdint>
#include <string>

namespace korvun::engine {

/// A running number unique among the objects of one type T made during this run: 0, 1, 2... in the order they
/// are made. Not saved and never reset, so numbers begin again at 0 in the next run. One thread per type.
template <class T> class UniqueId : public DynBitSet::IOrdinal {
public:
    UniqueId()
        : id(++LastGeneratedId())
    {
    }

    int32_t GetOrdinal() const override { return id; }
    explicit operator int32_t() const { return id; }
    std::string ToString() const { return std::to_string(id); }

    /// The last number this type handed out; -1 before the first.
    static int32_t& LastGeneratedId()
    {
        static int32_t s_last = -1;
        return s_last;
    }

    int32_t id;
};

} // namespace korvun::engine
