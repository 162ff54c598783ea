#include "eng/core/Object.h"

#include <vector>

namespace eng {

namespace {

struct ObjectSlot {
    uint32_t generation = 1;
    Object* object = nullptr;
};

/// Every live engine object, indexed by slot. Freed slots are reused last-in first-out, so the same
/// sequence of creations and destructions hands out the same ids on every run. Slot 0 stays unused so a zero
/// id never matches.
struct ObjectTable {
    std::vector<ObjectSlot> slots;
    std::vector<uint32_t> free_slots;

    ObjectId Register(Object* object)
    {
        if (slots.empty()) slots.emplace_back();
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
        if (id.index >= slots.size()) return nullptr;
        const ObjectSlot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};

/// Constant-initialised rather than made on first use: a handle is resolved thousands of times a turn, and
/// each time a first-use table would check first that it was made. Objects made while the program starts find
/// it ready, and it outlives every object of static duration.
constinit ObjectTable liveObjects;

} // namespace

Object::Object()
    : m_id(liveObjects.Register(this))
{
}

Object::Object(const Object&)
    : m_id(liveObjects.Register(this))
{
}

Object& Object::operator=(const Object&)
{
    return *this;
}

Object::~Object()
{
    liveObjects.Unregister(m_id);
}

Object* FindObject(ObjectId id)
{
    return liveObjects.Find(id);
}

} // namespace eng
