#pragma once

#include "eng/core/Fields.h"
#include "eng/core/TypeName.h"
#include "foundation/core/Log.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace korvun::engine {

/// A world member that scenario scripts may see, with the title, category and description of the creator's
/// documentation. The marks are one table (Marked()) of type and member names.
class CreatorVariable {
public:
    enum class Category : int32_t { Cat1 = 0, Cat2 = 1, Cat3 = 2 };

    CreatorVariable(std::string title, Category cat, std::string description, bool isModifiable)
        : Title(std::move(title))
        , Cat(cat)
        , Description(std::move(description))
        , Modifiable(isModifiable)
    {
    }

    /// One marked member: the type's readable name (without namespaces) and the member's name.
    struct Mark {
        std::string_view type;
        std::string_view member;
        const CreatorVariable* variable;
    };
    /// Every marked member, in a fixed order.
    static const std::vector<Mark>& Marked();
    /// The mark of a member of a type, or none.
    static const CreatorVariable* Find(std::string_view type, std::string_view member);

    /// A diagnostic dump: for every marked member of T, logs at error level its title, category and
    /// description, then "{0} has the value: {1}" (a member T does not list for reflection shows as unlisted).
    template <class T> static void GetAttributes(T& object)
    {
        const std::string type = ShortTypeName(eng::ReadableTypeName(typeid(T)));
        eng::Fields fields;
        if constexpr (requires { object.Reflect(fields); }) object.Reflect(fields);
        for (const Mark& mark : Marked()) {
            if (mark.type != type) continue;
            Log::Error("{0}", mark.variable->Title);
            Log::Error("{0}", static_cast<int32_t>(mark.variable->Cat));
            Log::Error("{0}", mark.variable->Description);
            const eng::FieldEntry* entry = fields.Find(mark.member);
            Log::Error("{0} has the value: {1}", mark.member, entry != nullptr ? ValueText(*entry) : "(unlisted)");
        }
    }

    std::string Title;
    Category Cat;
    std::string Description;
    bool Modifiable;

private:
    static std::string ShortTypeName(const std::string& readable);
    static std::string ValueText(const eng::FieldEntry& entry);
};

} // namespace korvun::engine
