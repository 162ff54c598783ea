/*
 * Keeps a set of integers as bits in 64-bit words, beside a touched range and a member count.
 * Adding, removing, merging and copying all end in Set, which keeps the words and both counts in
 * step, while Clear and loading replace them wholesale. Scans, text and comparison stop at _Count
 * rather than at the end of the words; ToString prints whole words instead.
 */
#include "foundation/core/DynBitSet.h"

#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"

#include <algorithm>

namespace korvun::engine {

DynBitSet::DynBitSet(int32_t suggestedSize)
{
    if (suggestedSize == 0) return;
    // Clearing the last index grows the words: 65 touches index 64 and so makes two. The counts
    // are then reset, because Set has raised _Count to 65.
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
    for (int32_t item : initial)
        Add(item);
}

DynBitSet::DynBitSet(std::span<const int32_t> initial)
{
    Add(initial);
}

// Copies bit by bit, so _TrueCount is recounted by Set, and words reserved beyond other._Count are
// not carried over.
DynBitSet::DynBitSet(const DynBitSet& other)
    : DynBitSet(other._Count)
{
    for (int32_t i = 0; i < other._Count; ++i)
        Set(i, other.Get(i));
    _Count = other._Count;
}

DynBitSet& DynBitSet::operator=(const DynBitSet& other)
{
    if (this != &other) {
        // The copy is finished before the move replaces anything, so a failed allocation leaves
        // this set as it was.
        DynBitSet copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void DynBitSet::Set(int32_t item, bool state)
{
    if (item < 0) return; // callers never pass negative numbers; a damaged record must not reach the words
    // Index 70 lands in word 1, bit 6.
    const size_t word = item < bitlimit ? 0 : static_cast<size_t>(item / bitlimit);
    if (word >= storage.size()) storage.resize(word + 1, 0);
    allocated = static_cast<int32_t>(storage.size());
    const uint64_t mask = uint64_t { 1 } << (item % bitlimit);
    // The counter moves only when the bit really changes, so adding a member twice counts it once.
    const bool old = (storage[word] & mask) != 0;
    if (state && !old) ++_TrueCount;
    if (!state && old) --_TrueCount;
    if (state)
        storage[word] |= mask;
    else
        storage[word] &= ~mask;
    if (item >= _Count) _Count = item + 1;
}

void DynBitSet::Add(std::span<const int32_t> items)
{
    for (int32_t item : items)
        Add(item);
}

void DynBitSet::Remove(std::span<const int32_t> items)
{
    for (int32_t item : items)
        Remove(item);
}

bool DynBitSet::Contains(std::span<const int32_t> items) const
{
    return std::all_of(items.begin(), items.end(), [this](int32_t item) { return Get(item); });
}

void DynBitSet::EnsureBitExists(int32_t index)
{
    // Without the Get test, touching a member would remove it.
    if (index > 0 && !Get(index)) Set(index, false);
}

int32_t DynBitSet::FirstTrueBit() const
{
    if (_TrueCount <= 0) return -1;
    for (int32_t i = 0; i < _Count; ++i)
        if (Get(i)) return i;
    // Reached when _TrueCount, which can be loaded or set directly, promises a member that the
    // scan does not find.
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
    int32_t result = -1;
    int32_t k = 1;
    for (int32_t i = 0; i < _Count; ++i) {
        if (!Get(i)) continue;
        const float r = rng.RandomFloat(0.0f, 1.0f);
        // The k-th member replaces the choice with probability 1/k. With three members the second
        // survives with 1/2 * 2/3 = 1/3, the same as the others. The first is always taken, as r
        // is at most 1.
        if (r <= 1.0f / static_cast<float>(k)) result = i;
        ++k;
    }
    return result;
}

DynBitSet operator+(const DynBitSet& a, const DynBitSet& b)
{
    DynBitSet r(a);
    for (int32_t index : b.Members())
        r.Add(index);
    // If b was touched up to 10 but holds only 2, adding its members would not extend the range;
    // touching index 9 does.
    r.EnsureBitExists(std::max(a._Count, b._Count) - 1);
    return r;
}

DynBitSet operator-(const DynBitSet& a, const DynBitSet& b)
{
    DynBitSet r(a);
    for (int32_t index : b.Members())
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
        // A '0' still touches a clear index: merging "001" into {0} gives "101" and _Count 3.
        if (!Get(index)) Set(index, representation[i] != '0');
    }
}

std::string DynBitSet::ToString() const
{
    if (storage.empty()) return "Empty DynBitSet";
    std::string text;
    for (uint64_t word : storage) {
        for (int bit = 0; bit < bitlimit; ++bit) {
            text.push_back((word >> bit & 1U) != 0 ? '1' : '0');
            if (bit % 8 == 7) text.push_back(' ');
        }
        text.push_back(' ');
    }
    return text;
}

std::vector<int32_t> DynBitSet::Enumerate(bool state) const
{
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < _Count; ++i)
        if (Get(i) == state) indices.push_back(i);
    return indices;
}

void DynBitSet::Serialize(Context& context, Phase phase)
{
    // The loop below writes storage.size() words, so the recorded number must match it.
    if (phase == Phase::Saving) allocated = static_cast<int32_t>(storage.size());
    context.Serialize(_Count);
    context.Serialize(_TrueCount);
    context.Serialize(allocated);
    if (phase == Phase::Loading) {
        // Eight bytes per word must still be in the file before the words are made.
        if (allocated < 0 || static_cast<int64_t>(allocated) * 8 > context.Stream().Remaining())
            throw DataFormatError("bit set of " + std::to_string(allocated) + " words is longer than the data left");
        // Sizes the list so that the loop shared with saving reads exactly the recorded number of
        // words.
        storage.assign(static_cast<size_t>(allocated), 0);
    }
    for (uint64_t& word : storage)
        context.Serialize(word);
}

bool DynBitSet::operator==(const DynBitSet& other) const
{
    // Reserved words do not matter, but {3} touched up to 4 differs from {3} touched up to 10.
    return _Count == other._Count && Members() == other.Members();
}

} // namespace korvun::engine
