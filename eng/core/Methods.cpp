/*
 * Resolves a call stored as a target handle and a method name, then makes it. The lookup is
 * repeated on each call, so a target destroyed meanwhile is reported instead of used.
 */
#include "eng/core/Methods.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Console.h"
#include "eng/core/Entity.h"

namespace eng {

const MethodTable::Entry* MethodTable::Find(std::string_view name) const
{
    // A linear search; with duplicate names the first entry wins.
    for (const Entry& entry : entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

bool MethodCall::Invoke() const
{
    Component* component = target.Get();
    if (!component) {
        Console::PrintError("The call of '" + method + "' is not made: its target no longer exists");
        return false;
    }
    const MethodTable* table = component->EngMethods();
    // A component may have no table at all, which is reported like an unknown name.
    const MethodTable::Entry* entry = table ? table->Find(method) : nullptr;
    if (!entry) {
        Console::PrintError("The call of '" + method + "' is not made: '" + component->Type().name + "' on '"
            + component->GetEntity().name + "' has no method of that name");
        return false;
    }
    entry->call(*component);
    return true;
}

void InvokeAll(const std::vector<MethodCall>& calls)
{
    // A called method may change the list (a menu replacing its buttons): call from a copy.
    std::vector<MethodCall> copy = calls;
    for (const MethodCall& call : copy)
        call.Invoke();
}

} // namespace eng
