#pragma once

#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class Dropdown;
class Entity;
class Label;
class TextField;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {
class DebugWindow;
class WorldController;
class WorldSimulation;
class ZoneSimulate;
} // namespace korvun::game

namespace korvun::debug {

/// The debug window's field watch: a developer searches the zone simulation's ("local") and the region
/// simulation's ("global") values by name and adds them to the watch; each turn the local values are written
/// next to every zone on the map and the global ones on labels of the interface.
class DebugOverlay : public korvun::engine::Card<game::DebugWindow> {
    ENG_SCRIPT(DebugOverlay, 0)

public:
    /// One watchable value of a simulation record: its name and how its value reads as text.
    struct Member {
        std::string name;
        std::function<std::string(void* record)> text;
    };
    /// A searchable record: "local" for the zone simulation, "global" for the region's.
    struct Bundle {
        std::vector<Member> fields;
        std::string ident;
    };
    /// A search result.
    struct FieldOption {
        const Member* field = nullptr;
        const Bundle* bundle = nullptr;
        std::string Text() const;
    };
    /// A watched value; a global one has its label on the interface.
    struct Watch {
        const Bundle* source = nullptr;
        const Member* member = nullptr;
        eng::Handle<eng::Label> label;
    };
    static constexpr const char* kKey = "debugoverlay";
    static constexpr size_t kResults = 25;

    /// The card over the whole of the parent, searching the records of the world; the global labels go under
    /// `labels`.
    static DebugOverlay& Build(eng::Transform& parent, eng::UiRect& labels, game::WorldController& world);

    /// The search list refilled from the search text.
    void OnInputValueChanged();
    /// At most `num` matches of the query, best first.
    std::vector<FieldOption> Find(std::string_view name, size_t num) const;
    /// Watches the selected result.
    void OnAddClicked();
    /// Watches the value the keyword names ("global.stability"); false for a keyword naming none, or one
    /// watched already.
    bool AddOverlay(const std::string& keyword);
    void SimulateQ0(game::WorldSimulation& global, game::WorldController& world);
    /// Redraws the watched values.
    void UpdateOverlay(game::WorldSimulation& global, game::WorldController& world);
    /// The value of a member in a record as the watch shows it.
    static std::string Format(const Member& member, void* context);

    /// The results the search list shows.
    const std::vector<FieldOption>& Results() const { return m_results; }

    std::vector<Watch> fields;
    eng::Handle<eng::TextField> inputField;
    eng::Handle<eng::Button> addButton;
    eng::Handle<eng::UiRect> labelParent;
    eng::Handle<eng::Dropdown> dropdown;
    std::vector<std::shared_ptr<Bundle>> sources;

private:
    std::vector<FieldOption> m_results;
    std::vector<eng::Connection> m_connections;
};

/// The watchable members of the two records, in their descriptors' order, then their computed values.
std::unique_ptr<DebugOverlay::Bundle> LocalSource(game::ZoneSimulate& sample);
std::unique_ptr<DebugOverlay::Bundle> GlobalSource(game::WorldSimulation& sample);

} // namespace korvun::debug
