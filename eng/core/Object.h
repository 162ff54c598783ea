#pragma once

#include <cstdint>

namespace eng {

/// Slot index plus generation: a destroyed object's slot gets a new generation, so old ids read empty.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; ///< 0 never names a live object.

    bool operator==(const ObjectId&) const = default;
};

/// Base of everything a Handle can point at (entities and components). The object registers in the object
/// table for its lifetime; a copy gets an id of its own.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object& other); ///< Keeps this object's own id.
    virtual ~Object();

    ObjectId GetObjectId() const { return m_id; }

private:
    ObjectId m_id;
};

/// The live object with this id, or nullptr once it is gone.
Object* FindObject(ObjectId id);

} // namespace eng
