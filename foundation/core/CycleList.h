#pragma once

#include "foundation/core/Format.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/Serializable.h"

#include "eng/core/TypeName.h"

#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace korvun::engine {

/// A ring list of fixed capacity for the latest values of a series: pushes fill it up to Size, then each push
/// overwrites the oldest value and the wraps are counted. The indexer and the enumeration address storage
/// slots, not ages: slot 0 is the oldest only until the first wrap. Int and float lists have a save record.
template <class T> class CycleList : public Serializable {
public:
    explicit CycleList(int32_t size)
        : _size(size)
    {
    }

    void Push(const T& item)
    {
        if (_cycle < 1) {
            data.push_back(item);
            ++_index;
        } else {
            const int32_t slot = _index++;
            // Only a list shortened by RemoveAt after wrapping lands here.
            if (slot >= Count())
                throw std::out_of_range(
                    Format("Cannot push to slot {0}. List size is {1} and Count is {2}", slot, _size, Count()));
            data[static_cast<size_t>(slot)] = item;
        }
        if (_index == _size) {
            ++_cycle;
            _index = 0;
        }
    }

    const T& operator[](int32_t index) const { return data[Checked(index)]; }
    T& operator[](int32_t index) { return data[Checked(index)]; }
    void RemoveAt(int32_t index) { data.erase(data.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }

    int32_t Count() const { return static_cast<int32_t>(data.size()); }
    int32_t Cycle() const { return _cycle; }
    void SetCycle(int32_t value) { _cycle = value; }
    int32_t Index() const { return _index; }
    void SetIndex(int32_t value) { _index = value; }
    int32_t Size() const { return _size; }
    void SetSize(int32_t value) { _size = value; }

    auto begin() const { return data.begin(); }
    auto end() const { return data.end(); }

    /// The item count, then the items in storage order; loading pushes each, rebuilding Cycle and Index.
    void Serialize(Context& context, Phase phase) override
    {
        int32_t count = Count();
        context.Serialize(count);
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int32_t>) {
            if (phase == Phase::Saving) {
                for (const T& item : data)
                    context.Write(item);
                return;
            }
            if (count < 0 || static_cast<int64_t>(count) * 4 > context.Stream().Remaining())
                throw DataFormatError("A cycle list announces " + std::to_string(count)
                    + " item(s), which the save cannot hold: the file is damaged");
            for (int32_t i = 0; i < count; ++i) {
                if constexpr (std::is_same_v<T, float>)
                    Push(context.ReadFloat());
                else
                    Push(context.ReadInt());
            }
        } else {
            throw std::logic_error(
                Format("CycleList<T> is not specialized for type {0}.", eng::ReadableTypeName(typeid(T))));
        }
    }

    std::vector<T> data;

private:
    /// Admitted: not negative, below Count and not above Size.
    size_t Checked(int32_t index) const
    {
        if (index < 0 || index >= Count() || index > _size)
            throw std::out_of_range(
                Format("Cannot access index {0}. List size is {1} and Count is {2}", index, _size, Count()));
        return static_cast<size_t>(index);
    }

    int32_t _cycle = 0;
    int32_t _index = 0;
    int32_t _size = 0;
};

} // namespace korvun::engine
