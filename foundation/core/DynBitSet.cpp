#include "foundation/core/DynBitSet.h"

#include "foundation/core/Rand.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include "eng/core/Fields.h"

#include <algorithm>
#include <stdexcept>

namespace korvun::engine {

DynBitSet::GetEnum::GetEnum(const DynBitSet& set)
    : bitSet(&set)
    , m_count(set._Count)
{
}

bool DynBitSet::GetEnum::MoveNext()
{
    if (bitSet == nullptr) return false;
    do {
        ++position;
    } while (position < m_count && !bitSet->Get(position));
    return position < m_count;
}

DynBitSet::GetEnum& DynBitSet::GetEnum::operator++()
{
    MoveNext();
    return *this;
}

void DynBitSet::GetEnum::Dispose()
{
    bitSet = nullptr;
    position = -1;
}

DynBitSet::GetEnum DynBitSet::begin() const
{
    GetEnum walk(*this);
    walk.MoveNext();
    return walk;
}

DynBitSet::DynBitSet(int32_t suggestedSize)
{
    if (suggestedSize == 0) return;
    Set(suggestedSize - 1, false);
    _Count = 0;
    _TrueCount = 0;
}

DynBitSet::DynBitSet(std::string_view initial)
    : DynBitSet(static_cast<int32_t>(initial.size()))
{
    for (size_t i = 0; i < initial.size(); ++i)
        Set(static_cast<int32_t>(i), initial[i] != '0');
    _Count = static_cast<int32_t>(initial.size());
}

DynBitSet::DynBitSet(std::initializer_list<int32_t> initial)
{
    for (int32_t index : initial)
        Add(index);
}

DynBitSet::DynBitSet(std::span<const int32_t> initial)
{
    Add(initial);
}

DynBitSet::DynBitSet(std::span<const IOrdinal* const> initial)
{
    Add(initial);
}

DynBitSet::DynBitSet(const DynBitSet& other)
    : DynBitSet(other._Count)
{
    for (int32_t i = 0; i < other._Count; ++i)
        Set(i, other.Get(i));
    _Count = other._Count;
}

DynBitSet& DynBitSet::operator=(const DynBitSet& other)
{
    if (this != &other) *this = DynBitSet(other);
    return *this;
}

void DynBitSet::Set(int32_t item, bool state)
{
    if (item < 0) throw std::out_of_range("DynBitSet index " + std::to_string(item) + " is negative");
    const int32_t w = item < bitlimit ? 0 : item / bitlimit;
    if (w >= static_cast<int32_t>(storage.size())) {
        storage.resize(static_cast<size_t>(w) + 1, 0);
        allocated = w + 1;
    }
    uint64_t& word = storage[static_cast<size_t>(w)];
    const uint64_t bit = uint64_t { 1 } << (item % bitlimit);
    const bool was = (word & bit) != 0;
    if (state && !was) ++_TrueCount;
    if (!state && was) --_TrueCount;
    if (state)
        word |= bit;
    else
        word &= ~bit;
    if (item >= _Count) _Count = item + 1;
}

bool DynBitSet::Get(int32_t item) const
{
    if (item < 0) return false;
    const size_t w = static_cast<size_t>(item / bitlimit);
    if (w >= storage.size()) return false;
    return (storage[w] >> (item % bitlimit) & 1) != 0;
}

void DynBitSet::Add(std::span<const int32_t> list)
{
    for (int32_t index : list)
        Add(index);
}

void DynBitSet::Remove(std::span<const int32_t> list)
{
    for (int32_t index : list)
        Remove(index);
}

void DynBitSet::Add(std::span<const IOrdinal* const> list)
{
    for (const IOrdinal* item : list)
        Add(*item);
}

void DynBitSet::Remove(std::span<const IOrdinal* const> list)
{
    for (const IOrdinal* item : list)
        Remove(*item);
}

void DynBitSet::EnsureBitExists(int32_t index)
{
    if (index > 0 && !Get(index)) Set(index, false);
}

int32_t DynBitSet::FirstTrueBit() const
{
    if (_TrueCount <= 0) return -1;
    for (int32_t i = 0; i < _Count; ++i)
        if (Get(i)) return i;
    return -1;
}

void DynBitSet::Clear()
{
    storage.clear();
    allocated = 0;
    _Count = 0;
    _TrueCount = 0;
}

int32_t DynBitSet::Random() const
{
    return Random(Rand::Default());
}

int32_t DynBitSet::Random(IRand& rng) const
{
    if (_TrueCount == 0 || _Count < 1) return -1;
    int32_t k = 1;
    int32_t result = -1;
    for (int32_t i = 0; i < _Count; ++i) {
        if (!Get(i)) continue;
        const float r = rng.RandomFloat(0.0f, 1.0f);
        if (r <= 1.0f / static_cast<float>(k)) result = i;
        ++k;
    }
    return result;
}

DynBitSet operator+(const DynBitSet& a, const DynBitSet& b)
{
    DynBitSet r(a);
    for (int32_t index : b)
        r.Add(index);
    r.EnsureBitExists(std::max(a._Count, b._Count) - 1);
    return r;
}

DynBitSet operator-(const DynBitSet& a, const DynBitSet& b)
{
    DynBitSet r(a);
    for (int32_t index : b)
        r.Remove(index);
    r.EnsureBitExists(std::max(a._Count, b._Count) - 1);
    return r;
}

std::string DynBitSet::StringForSerialization() const
{
    std::string text;
    text.reserve(static_cast<size_t>(std::max(_Count, 0)));
    for (int32_t i = 0; i < _Count; ++i)
        text.push_back(Get(i) ? '1' : '0');
    return text;
}

void DynBitSet::MergeString(std::string_view representation)
{
    for (size_t i = 0; i < representation.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        if (!Get(index)) Set(index, representation[i] != '0');
    }
}

std::string DynBitSet::ToString() const
{
    if (storage.empty()) return "Empty DynBitSet";
    std::string text;
    for (const uint64_t word : storage) {
        for (int bit = 0; bit < bitlimit; ++bit) {
            text.push_back((word >> bit & 1) != 0 ? '1' : '0');
            if (bit % 8 == 7) text.push_back(' ');
        }
        text.push_back(' ');
    }
    return text;
}

std::vector<int32_t> DynBitSet::Enumerate(bool state) const
{
    std::vector<int32_t> indices;
    const int32_t count = _Count;
    for (int32_t i = 0; i < count; ++i)
        if (Get(i) == state) indices.push_back(i);
    return indices;
}

void DynBitSet::Serialize(Context& context, SerializationVersion, Phase phase)
{
    context.Serialize(_Count);
    context.Serialize(_TrueCount);
    context.Serialize(allocated);
    if (phase == Phase::Loading) {
        // Each word takes eight bytes: a count the rest of the save cannot hold is damage, not a set.
        if (allocated < 0 || _Count < 0 || _TrueCount < 0
            || static_cast<int64_t>(allocated) * 8 > context.Stream().Remaining())
            throw DataFormatError("A bit set announces " + std::to_string(allocated)
                + " word(s), which the save cannot hold: the file is damaged");
        storage.assign(static_cast<size_t>(allocated), 0);
    }
    for (uint64_t& word : storage)
        context.Serialize(word);
}

void DynBitSet::Reflect(eng::Fields& f)
{
    f.Add("storage", storage);
    f.Add("allocated", allocated);
    f.Add("_Count", _Count);
    f.Add("_TrueCount", _TrueCount);
}

} // namespace korvun::engine
