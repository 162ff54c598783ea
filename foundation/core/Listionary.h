#pragma once

#include "foundation/core/EnumeratorIterator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvun::engine {

/// A small dictionary kept as two parallel lists with linear lookup. A new key is appended, so entries stay in
/// the order their keys were first stored; there is no removal. Because its whole content is the two lists
/// `keys` and `values`, a record that stores an object's fields in order (the settings file) keeps its pairs and
/// their order as they are.
template <typename K, typename V> class Listionary {
public:
    using value_type = std::pair<K, V>;

    /// Steps by position and re-reads `Count` at every step, so a key appended while walking is reached later in
    /// the same walk. Reading the pair before the first step or after the last throws std::out_of_range.
    class Enumerator {
    public:
        Enumerator() = default;
        explicit Enumerator(const Listionary& walked)
            : container(&walked)
        {
        }

        bool MoveNext()
        {
            if (container == nullptr) return false;
            ++index;
            return index < container->Count();
        }
        value_type Current() const
        {
            if (container == nullptr || index < 0 || index >= container->Count())
                throw std::out_of_range("Listionary enumerator is not on a pair");
            const auto position = static_cast<size_t>(index);
            return { container->keys[position], container->values[position] };
        }
        void Reset() { index = -1; }
        void Dispose() { index = -1; }

        int32_t index = -1;
        const Listionary* container = nullptr;
    };

    /// Range-for over the pairs in list order.
    using Iterator = EnumeratorIterator<Enumerator>;

    /// The pairs held. A damaged record whose two lists differ in length (the settings file fills them apart)
    /// holds only its complete pairs; the first change drops the unpaired rest.
    int32_t Count() const { return static_cast<int32_t>(std::min(keys.size(), values.size())); }

    bool ContainsKey(const K& key) const { return IndexOf(key) >= 0; }

    bool ContainsValue(const V& value) const
    {
        return std::find(values.begin(), values.begin() + Count(), value) != values.begin() + Count();
    }

    /// True and the value of the key, or false and the default value.
    bool TryGetValue(const K& key, V& value) const
    {
        const int32_t index = IndexOf(key);
        if (index < 0) {
            value = V {};
            return false;
        }
        value = values[static_cast<size_t>(index)];
        return true;
    }

    /// The key's value, or the default value when absent; never adds the key.
    V Item(const K& key) const
    {
        const int32_t index = IndexOf(key);
        return index < 0 ? V {} : values[static_cast<size_t>(index)];
    }
    V operator[](const K& key) const { return Item(key); }

    /// Replaces the value of a stored key in place, or appends the pair.
    void SetItem(const K& key, V value)
    {
        keys.resize(static_cast<size_t>(Count()));
        values.resize(static_cast<size_t>(Count()));
        const int32_t index = IndexOf(key);
        if (index >= 0) {
            values[static_cast<size_t>(index)] = std::move(value);
            return;
        }
        keys.push_back(key);
        values.push_back(std::move(value));
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }
    Iterator begin() const { return Iterator(*this); }
    Iterator end() const { return Iterator(); }

    bool operator==(const Listionary&) const = default;

    /// The persistent form: the two lists by name, as records that store fields in order (the settings file)
    /// write them. A template so that this header needs no reflection include.
    template <typename Fields> void Reflect(Fields& f)
    {
        f.Add("keys", keys);
        f.Add("values", values);
    }

    std::vector<K> keys; ///< Each key once, in the order first stored.
    std::vector<V> values; ///< values[i] belongs to keys[i].

private:
    int32_t IndexOf(const K& key) const
    {
        for (size_t i = 0; i < static_cast<size_t>(Count()); ++i)
            if (keys[i] == key) return static_cast<int32_t>(i);
        return -1;
    }
};

/// Text to text, for free-form records inside the settings.
class StringListionary : public Listionary<std::string, std::string> { };
/// Text to int32, for the lifetime statistics' free counters.
class IntListionary : public Listionary<std::string, int32_t> { };
/// Text to float, for the lifetime statistics' free values.
class FloatListionary : public Listionary<std::string, float> { };

} // namespace korvun::engine
