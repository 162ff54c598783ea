#pragma once

#include "foundation/core/Log.h"

#include "eng/core/TypeName.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace korvun::engine {

/// A name-keyed cache of loaded resources for three kinds: particle-system templates, textures and sprites. A
/// name is loaded once; what the store answered (a visible placeholder for a missing resource) is kept.
class ResourcesCache {
public:
    template <class T> static std::shared_ptr<const T> Load(std::string_view name)
    {
        if constexpr (!Cached<T>) {
            Log::Warning("No cache exsists for type {0}", eng::ReadableTypeName(typeid(T)));
            return nullptr;
        } else {
            auto& table = Table<T>();
            if (const auto found = table.find(name); found != table.end()) return found->second;
            std::shared_ptr<const T> loaded = LoadFromStore<T>(name);
            table[std::string(name)] = loaded;
            return loaded;
        }
    }

    /// How many names a kind's table holds.
    template <class T> static size_t CachedCount()
    {
        if constexpr (Cached<T>)
            return Table<T>().size();
        else
            return 0;
    }

private:
    friend struct ResourcesCacheTestAccess; // the tables otherwise live for the run
    /// The three kinds with a table; no other is ever registered.
    template <class T>
    static constexpr bool Cached
        = std::is_same_v<T, eng::Template> || std::is_same_v<T, eng::Texture> || std::is_same_v<T, eng::Sprite>;
    template <class T> static std::map<std::string, std::shared_ptr<const T>, std::less<>>& Table()
    {
        static std::map<std::string, std::shared_ptr<const T>, std::less<>> s_table;
        return s_table;
    }
    template <class T> static std::shared_ptr<const T> LoadFromStore(std::string_view name)
    {
        if constexpr (std::is_same_v<T, eng::Template>)
            return eng::Resources::LoadTemplate(name);
        else if constexpr (std::is_same_v<T, eng::Texture>)
            return eng::Resources::LoadTexture(name);
        else
            return eng::Resources::LoadSprite(name);
    }
};

/// An integer width and height, saved as two int32.
struct Size {
    Size() = default;
    Size(int32_t w, int32_t h)
        : width(w)
        , height(h)
    {
    }
    explicit Size(const eng::Texture& texture)
        : width(texture.Width())
        , height(texture.Height())
    {
    }
    int32_t area() const { return width * height; }
    /// Setting the area changes nothing: it follows from the sides.
    void set_area(int32_t) { }
    bool operator==(const Size&) const = default;

    int32_t width = 0;
    int32_t height = 0;
};

/// Markers a settings editor reads on fields and methods; each carries only what it was made with.
struct HideWhenFalse {
    explicit HideWhenFalse(std::string booleanName)
        : hideBoolean(std::move(booleanName))
    {
    }
    std::string hideBoolean;
};
struct HideWhenTrue {
    explicit HideWhenTrue(std::string booleanName)
        : hideBoolean(std::move(booleanName))
    {
    }
    std::string hideBoolean;
};
struct InspectorButton {
    explicit InspectorButton(std::string text = {})
        : label(std::move(text))
    {
    }
    std::string label;
};
struct MinMax {
    MinMax(float minimum, float maximum)
        : max(maximum)
        , min(minimum)
    {
    }
    float max;
    float min;
};
struct ReadOnly { };
struct ShowOnEnum {
    ShowOnEnum(std::string name, int wanted)
        : enumName(std::move(name))
        , wantedValue(wanted)
    {
    }
    std::string enumName;
    int wantedValue;
};

} // namespace korvun::engine
