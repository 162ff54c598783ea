#include "foundation/core/DynBitSet.h"

#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"

namespace korvun::engine {

DynBitSet::DynBitSet(int32_t suggestedSize)
{
    if (suggestedSize == 0) return;
    Set(suggestedSize - 1, false);
    m_count = 0;
    m_true_count = 0;
}

DynBitSet::DynBitSet(const std::string& initial)
    : DynBitSet(static_cast<int32_t>(initial.size()))
{
    for (size_t i = 0; i < initial.size(); ++i)
        Set(static_cast<int32_t>(i), initial[i] != '0');
}

DynBitSet::DynBitSet(const DynBitSet& other)
    : DynBitSet(other.m_count)
{
    for (int32_t i = 0; i < other.m_count; ++i)
        Set(i, other.Get(i));
}

DynBitSet& DynBitSet::operator=(const DynBitSet& other)
{
    if (this != &other) {
        m_storage = other.m_storage;
        m_count = other.m_count;
        m_true_count = other.m_true_count;
    }
    return *this;
}

void DynBitSet::Set(int32_t item, bool state)
{
    const size_t word = static_cast<size_t>(item / bitlimit);
    if (word >= m_storage.size()) m_storage.resize(word + 1, 0);
    const uint64_t mask = uint64_t { 1 } << (item % bitlimit);
    const bool was = (m_storage[word] & mask) != 0;
    if (state && !was) ++m_true_count;
    if (!state && was) --m_true_count;
    if (state)
        m_storage[word] |= mask;
    else
        m_storage[word] &= ~mask;
    if (item >= m_count) m_count = item + 1;
}

bool DynBitSet::Get(int32_t item) const
{
    if (item < 0) return false;
    const size_t word = static_cast<size_t>(item / bitlimit);
    if (word >= m_storage.size()) return false;
    return (m_storage[word] & (uint64_t { 1 } << (item % bitlimit))) != 0;
}

void DynBitSet::EnsureBitExists(int32_t index)
{
    if (index > 0 && !Get(index)) Set(index, false);
}

int32_t DynBitSet::FirstTrueBit() const
{
    if (m_true_count <= 0) return -1;
    for (int32_t i = 0; i < m_count; ++i)
        if (Get(i)) return i;
    return -1;
}

void DynBitSet::Clear()
{
    m_storage.clear();
    m_count = 0;
    m_true_count = 0;
}

int32_t DynBitSet::Random(IRand& rng) const
{
    if (m_true_count == 0 || m_count < 1) return -1;
    int32_t result = -1;
    int32_t k = 1;
    for (int32_t i = 0; i < m_count; ++i) {
        if (!Get(i)) continue;
        if (rng.RandomFloat(0.0f, 1.0f) <= 1.0f / static_cast<float>(k)) result = i;
        ++k;
    }
    return result;
}

std::vector<int32_t> DynBitSet::Enumerate(bool state) const
{
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < m_count; ++i)
        if (Get(i) == state) indices.push_back(i);
    return indices;
}

std::string DynBitSet::StringForSerialization() const
{
    std::string text;
    for (int32_t i = 0; i < m_count; ++i)
        text.push_back(Get(i) ? '1' : '0');
    return text;
}

void DynBitSet::Serialize(Context& context, SerializationVersion, Phase phase)
{
    context.Serialize(m_count);
    context.Serialize(m_true_count);
    int32_t allocated = Allocated();
    context.Serialize(allocated);
    if (phase == Phase::Loading) m_storage.assign(static_cast<size_t>(allocated < 0 ? 0 : allocated), 0);
    for (uint64_t& word : m_storage)
        context.Serialize(word);
}

} // namespace korvun::engine
