/*
 * Gives tests a script that records its hooks as text, so the order of a frame can be compared as
 * a list of strings. Each frame or lifetime hook goes through Run, which writes the entry and then
 * calls an optional callback. Probes that share one journal produce a single ordered record, and
 * JournalFrom cuts off whatever came before the entry of interest.
 */
#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Script.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::probe {

/// The hooks that ran, in order, as "label.Hook".
using Journal = std::vector<std::string>;

/// A script that writes every hook into a journal and then runs what the test gave it for that hook.
class Probe : public Script {
public:
    Probe() = default;
    Probe(Journal& journal_to_write, std::string probe_label)
        : journal(&journal_to_write)
        , label(std::move(probe_label))
    {
    }

    // Not owned, so it must outlive the probe's last write. While null, writes are dropped.
    Journal* journal = nullptr;
    std::string label;
    // Callbacks left empty are skipped. They receive the probe that runs the hook, so a copied
    // callback can act on the copy.
    std::function<void(Probe&)> on_created;
    std::function<void(Probe&)> on_enabled;
    std::function<void(Probe&)> on_first_frame;
    std::function<void(Probe&)> on_frame;
    std::function<void(Probe&)> on_late_frame;
    std::function<void(Probe&)> on_disabled;
    std::function<void(Probe&)> on_destroyed;

    // Public so that tests and routines can add entries of their own: label "waiter" with "loaded"
    // gives "waiter.loaded".
    void Write(const std::string& what)
    {
        if (journal) journal->push_back(label + "." + what);
    }

protected:
    void OnCreated() override { Run("OnCreated", on_created); }
    void OnEnabled() override { Run("OnEnabled", on_enabled); }
    void OnFirstFrame() override { Run("OnFirstFrame", on_first_frame); }
    void OnFrame() override { Run("OnFrame", on_frame); }
    void OnLateFrame() override { Run("OnLateFrame", on_late_frame); }
    void OnDisabled() override { Run("OnDisabled", on_disabled); }
    void OnDestroyed() override { Run("OnDestroyed", on_destroyed); }
    // The application hooks have no callback; the argument becomes part of the entry instead.
    void OnAppPause(bool paused) override { Write(paused ? "OnAppPause(true)" : "OnAppPause(false)"); }
    void OnAppFocus(bool focused) override { Write(focused ? "OnAppFocus(true)" : "OnAppFocus(false)"); }
    void OnLowMemory() override { Write("OnLowMemory"); }
    void OnAppQuit() override { Write("OnAppQuit"); }

private:
    void Run(const char* hook, const std::function<void(Probe&)>& then)
    {
        // Written before the callback runs, so entries the callback adds come after the hook's
        // own.
        Write(hook);
        if (then) then(*this);
    }
};

// A distinct type, so a search for it does not match a plain Probe; the inherited constructor
// still takes a journal and a label.
class EarlyProbe : public Probe {
    ENG_SCRIPT(EarlyProbe, -10)
public:
    using Probe::Probe;
};

class LateProbe : public Probe {
    ENG_SCRIPT(LateProbe, 10)
public:
    using Probe::Probe;
};

/// The journal entries from the first one equal to `from` on.
inline Journal JournalFrom(const Journal& journal, const std::string& from)
{
    // From {"a", "b", "c"}, asking for "b" gives {"b", "c"}. Without a match the result is empty,
    // so a comparison with expected entries fails instead of reading out of range.
    for (size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == from) return Journal(journal.begin() + static_cast<std::ptrdiff_t>(i), journal.end());
    return {};
}

} // namespace eng::probe
