#pragma once

#include "foundation/core/EnumeratorIterator.h"
#include "foundation/data/Serializable.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace korvun::engine {

/// Thrown when a table is read at a key that holds no value: a programming error, never a player's.
class KeyNotFoundError : public std::runtime_error {
public:
    KeyNotFoundError()
        : std::runtime_error("The given key was not present in the dictionary.")
    {
    }
};

namespace detail {
/// The int32 value of an enumeration value or integer key; negative keys are refused before anything changes.
template <typename Key>
requires std::is_enum_v<Key> || std::integral<Key> int32_t EnumDictionaryKey(Key key)
{
    int32_t k;
    if constexpr (std::is_enum_v<Key>)
        k = static_cast<int32_t>(static_cast<std::underlying_type_t<Key>>(key));
    else
        k = static_cast<int32_t>(key);
    if (k < 0) throw std::out_of_range("EnumDictionary keys must not be negative");
    return k;
}

/// Writes or reads one int32 through the context; defined where the context is known.
void SerializeEnumDictionaryInt(Context& context, int32_t& value);
void WriteEnumDictionaryInt(Context& context, int32_t value);
int32_t ReadEnumDictionaryInt(Context& context);
/// A key of a save record; one outside [0, max_key] is damaged data and fails the load pass.
int32_t ReadEnumDictionaryKey(Context& context, int32_t max_key);
[[noreturn]] void ThrowEnumDictionaryNotSpecialized(const std::type_info& value_type);
} // namespace detail

/// A dictionary keyed by an enumeration's (or integer's) value, stored as a dense list of slots indexed by the
/// key, so a lookup is one index operation. The list grows to the highest key stored and never shrinks; there is
/// no removal. Enumeration runs in ascending key order. Only the int form has a save record.
template <typename T> class EnumDictionary : public Serializable {
public:
    struct Bundle {
        T item;
    };

    /// Walks the slots in ascending order, skipping empty ones. It re-reads the slot count at every step and has
    /// no guard against changes: a key stored above the position is visited later, one at or below it is not.
    class GetEnum {
    public:
        GetEnum() = default;
        explicit GetEnum(const EnumDictionary& walked)
            : enumDictionary(&walked)
        {
        }

        bool MoveNext()
        {
            if (enumDictionary == nullptr) return false;
            const int32_t slots = static_cast<int32_t>(enumDictionary->data.size());
            do
                ++position;
            while (position < slots && !enumDictionary->data[static_cast<size_t>(position)].has_value());
            return position < slots;
        }
        std::pair<int32_t, T> Current() const
        {
            return { position, enumDictionary->data.at(static_cast<size_t>(position)).value().item };
        }
        void Reset() { position = -1; }
        void Dispose()
        {
            enumDictionary = nullptr;
            position = -1;
        }

        int32_t position = -1;
        const EnumDictionary* enumDictionary = nullptr;
    };

    using Iterator = EnumeratorIterator<GetEnum>;

    /// Stores the value for the key, extending the slots when the key lies beyond them.
    template <typename Key>
    requires std::is_enum_v<Key> || std::integral<Key>
    void Add(Key key, T value)
    {
        const auto k = static_cast<size_t>(detail::EnumDictionaryKey(key));
        if (k >= data.size()) data.resize(k + 1);
        if (!data[k].has_value()) ++m_count;
        data[k] = Bundle { std::move(value) };
    }
    template <typename Key>
    requires std::is_enum_v<Key> || std::integral<Key>
    void SetItem(Key key, T value) { Add(key, std::move(value)); }

    /// The stored value; throws KeyNotFoundError for a key without one.
    template <typename Key>
    requires std::is_enum_v<Key> || std::integral<Key>
    const T& Get(Key key) const
    {
        const Bundle* bundle = Find(key);
        if (bundle == nullptr) throw KeyNotFoundError();
        return bundle->item;
    }
    template <typename Key>
    requires std::is_enum_v<Key> || std::integral<Key>
    const T& Item(Key key) const { return Get(key); }
    template <typename Key>
    requires std::is_enum_v<Key> || std::integral<Key>
    const T& operator[](Key key) const { return Get(key); }

    /// True and the stored value, or false and the default value.
    template <typename Key>
    requires std::is_enum_v<Key> || std::integral<Key>
    bool TryGet(Key key, T& value) const
    {
        const Bundle* bundle = Find(key);
        value = bundle != nullptr ? bundle->item : T {};
        return bundle != nullptr;
    }

    template <typename Key>
    requires std::is_enum_v<Key> || std::integral<Key> T GetOrDefault(Key key, T defaultValue)
    const
    {
        const Bundle* bundle = Find(key);
        return bundle != nullptr ? bundle->item : defaultValue;
    }

    /// Keys that hold a value (a stored 0 counts).
    int32_t Count() const { return m_count; }

    GetEnum GetEnumerator() const { return GetEnum(*this); }
    Iterator begin() const { return Iterator(*this); }
    Iterator end() const { return Iterator(); }

    /// Save record, int values only: int32 count, then (int32 key, int32 value) pairs in ascending key order.
    /// Loading adds to what the dictionary holds. Any other value type throws, writing or reading nothing.
    void Serialize(Context& context, Phase phase) override
    {
        if constexpr (std::is_same_v<T, int32_t>) {
            int32_t count = m_count;
            detail::SerializeEnumDictionaryInt(context, count);
            if (phase == Phase::Saving) {
                for (const auto& [key, value] : *this) {
                    detail::WriteEnumDictionaryInt(context, key);
                    detail::WriteEnumDictionaryInt(context, value);
                }
            } else {
                for (int32_t i = 0; i < count; ++i) {
                    const int32_t key = detail::ReadEnumDictionaryKey(context, MaxLoadedKey);
                    const int32_t value = detail::ReadEnumDictionaryInt(context);
                    Add(key, value);
                }
            }
        } else {
            static_cast<void>(context);
            static_cast<void>(phase);
            detail::ThrowEnumDictionaryNotSpecialized(typeid(T));
        }
    }

    std::vector<std::optional<Bundle>> data; ///< Slot k holds the value of key k, or is empty.

    /// The highest key a save record may hold.
    static constexpr int32_t MaxLoadedKey = 65535;

private:
    template <typename Key> const Bundle* Find(Key key) const
    {
        const auto k = static_cast<size_t>(detail::EnumDictionaryKey(key));
        if (k >= data.size() || !data[k].has_value()) return nullptr;
        return &*data[k];
    }

    int32_t m_count = 0;
};

} // namespace korvun::engine
