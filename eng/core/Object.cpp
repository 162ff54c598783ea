#include "eng/core/Object.h"

#include <vector>

namespace eng {

namespace {

struct ObjectSlot {
    uint32_t generation = 1;
    Object* object = nullptr;
};

/// Every live engine object, indexed by slot. Freed slots are reused last-in first-out, so the same
/// sequence of creations and destructions hands out the same ids on every run.
struct ObjectTable {
    std::vector<ObjectSlot> slots { ObjectSlot {} }; // slot 0 stays unused so a zero id never matches
    std::vector<uint32_t> free_slots;

    ObjectId Register(Object* object)
    {
        uint32_t index;
        if (free_slots.empty()) {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(ObjectSlot {});
        } else {
            index = free_slots.back();
            free_slots.pop_back();
        }
        slots[index].object = object;
        return ObjectId { index, slots[index].generation };
    }

    void Unregister(ObjectId id)
    {
        ObjectSlot& slot = slots[id.index];
        slot.object = nullptr;
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        free_slots.push_back(id.index);
    }

    Object* Find(ObjectId id) const
    {
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const ObjectSlot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};

ObjectTable& Table()
{
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object()
    : m_id(Table().Register(this))
{
}

Object::Object(const Object&)
    : m_id(Table().Register(this))
{
}

Object& Object::operator=(const Object&)
{
    return *this;
}

Object::~Object()
{
    Table().Unregister(m_id);
}

Object* FindObject(ObjectId id)
{
    return Table().Find(id);
}

} // namespace eng
