#pragma once

#include "eng/core/Object.h"

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace eng {

namespace detail {
/// While an entity is being copied, the handles copied with its components, so that handles pointing into
/// the original hierarchy can be pointed at the copy afterwards.
struct HandleCopies {
    std::vector<ObjectId*> copied;

    void Forget(ObjectId* id)
    {
        for (size_t i = copied.size(); i-- > 0;)
            if (copied[i] == id) {
                copied.erase(copied.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
};
inline HandleCopies*& ActiveHandleCopies()
{
    static HandleCopies* active = nullptr;
    return active;
}
} // namespace detail

/// A reference to an engine object that is safe to keep across frames: it reads empty once the object has
/// been destroyed (after the end-of-frame destruction step), never dangling.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) { }
    Handle(T& object)
        : m_id(object.GetObjectId())
    {
    }
    Handle(T* object)
        : m_id(object ? object->GetObjectId() : ObjectId {})
    {
    }
    Handle(const Handle& other)
        : m_id(other.m_id)
    {
        NoteCopy();
    }
    Handle& operator=(const Handle& other)
    {
        m_id = other.m_id;
        NoteCopy();
        return *this;
    }
    ~Handle()
    {
        if (detail::HandleCopies* copies = detail::ActiveHandleCopies()) copies->Forget(&m_id);
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other)
        : m_id(other.Id())
    {
        NoteCopy();
    }

    /// The object, or nullptr once it is gone.
    T* Get() const
    {
        Object* object = FindObject(m_id);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return m_id; }
    template <class U> bool operator==(const Handle<U>& other) const { return m_id == other.Id(); }

private:
    void NoteCopy()
    {
        if (detail::HandleCopies* copies = detail::ActiveHandleCopies()) copies->copied.push_back(&m_id);
    }
    T& Checked() const
    {
        T* object = Get();
        if (!object) throw std::logic_error("eng::Handle: the object no longer exists");
        return *object;
    }

    ObjectId m_id;
};

} // namespace eng
