/*
 * Keeps shader values in a vector sorted by id with no id twice, and finds them by binary search.
 * Set raises the version on every call, even for an equal value, while Remove and Clear raise it
 * only when they drop something. The typed finders go through Find and then test which kind is
 * held.
 */
#include "eng/render/ShaderProperties.h"

#include <algorithm>

namespace eng {

namespace {
// Answers the first entry whose id is not below the wanted one: with ids 2, 5 and 9, both 4 and 5
// give the entry of 5. Callers must therefore compare the id, after ruling out the end.
auto LowerBound(const std::vector<ShaderProperties::Entry>& entries, int id)
{
    return std::lower_bound(entries.begin(), entries.end(), id,
        [](const ShaderProperties::Entry& entry, int wanted) { return entry.id < wanted; });
}
} // namespace

void ShaderProperties::Set(int id, ShaderValue value)
{
    auto found = LowerBound(m_entries, id);
    auto index = found - m_entries.begin();
    if (found != m_entries.end() && found->id == id)
        m_entries[static_cast<size_t>(index)].value = std::move(value);
    else
        m_entries.insert(m_entries.begin() + index, Entry { id, std::move(value) });
    ++m_version;
}

void ShaderProperties::Remove(int id)
{
    auto found = LowerBound(m_entries, id);
    if (found == m_entries.end() || found->id != id) return;
    m_entries.erase(found);
    ++m_version;
}

void ShaderProperties::Clear()
{
    if (m_entries.empty()) return;
    m_entries.clear();
    ++m_version;
}

// The pointer leads into the vector, so a later Set, Remove or Clear may leave it dangling.
const ShaderValue* ShaderProperties::Find(int id) const
{
    auto found = LowerBound(m_entries, id);
    return found != m_entries.end() && found->id == id ? &found->value : nullptr;
}

const float* ShaderProperties::FindFloat(int id) const
{
    const ShaderValue* value = Find(id);
    return value ? std::get_if<float>(value) : nullptr;
}

const Vector4* ShaderProperties::FindVector(int id) const
{
    const ShaderValue* value = Find(id);
    return value ? std::get_if<Vector4>(value) : nullptr;
}

const Matrix4x4* ShaderProperties::FindMatrix(int id) const
{
    const ShaderValue* value = Find(id);
    return value ? std::get_if<Matrix4x4>(value) : nullptr;
}

const std::shared_ptr<Texture>* ShaderProperties::FindTexture(int id) const
{
    const ShaderValue* value = Find(id);
    return value ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr;
}

bool ShaderProperties::operator==(const ShaderProperties& other) const
{
    // Both sides are sorted with unique ids, so comparing position by position is enough. The
    // versions may differ between equal sets.
    if (m_entries.size() != other.m_entries.size()) return false;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].id != other.m_entries[i].id || m_entries[i].value != other.m_entries[i].value) return false;
    return true;
}

} // namespace eng
