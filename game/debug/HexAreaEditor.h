#pragma once

#include "game/debug/HexAreaEdits.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {
class Engine;
class Entity;
class Label;
} // namespace eng

namespace korvun::game {
class WorldController;
}

namespace korvun::engine::editor {

/// The developers' editor of the hex areas of a level played from its file. H opens and closes it; while it is
/// open the map's clicks come to it: a click on a hex with no area chosen starts an area there, a click on a
/// hex outside the chosen area takes it in and one inside leaves it out. N chooses the next area, M none (the
/// next click makes one), G gives the chosen area the next ground (terrain), Delete removes it, K keeps (saves)
/// the level; none of them is a key the map's shortcuts take.
/// The areas are drawn over the map, the chosen one in yellow with its hexes outlined.
class HexAreaEditor : public eng::Script, public eng::IPointerClickHandler {
    ENG_SCRIPT(HexAreaEditor, 0)

public:
    /// Gives the game screen on show the editor of that level's areas once its world has joined it, unless it
    /// has one; the screen's editor, or none while there is no such screen yet.
    static HexAreaEditor* InstallOnScreen(eng::Engine& engine, const std::filesystem::path& levelFile);

    bool IsOpen() const;
    void SetOpen(bool open);
    /// The level's areas as edited; none when the level's areas could not be read (Shown() says why).
    const HexAreaEdits* Edits() const { return m_edits ? &*m_edits : nullptr; }
    std::optional<std::size_t> Chosen() const { return m_chosen; }
    /// What the editor's panel shows.
    std::string Shown() const;

    /// A click on the map at a screen point, as the pane takes it.
    void ClickAt(eng::Vector2 screen);
    void OnPointerClick(eng::PointerEvent& event) override;
    void OnFrame() override;

private:
    void ClickHex(eng::Vector2 hex);
    void Save();
    void Changed();
    void Draw() const;
    korvun::game::WorldController* World() const;

    std::filesystem::path m_file;
    std::optional<HexAreaEdits> m_edits;
    std::optional<std::size_t> m_chosen;
    std::string m_outcome; ///< The last action's outcome or refusal.
    eng::Handle<eng::Entity> m_pane;
    eng::Handle<eng::Label> m_label;
    eng::Handle<korvun::game::WorldController> m_world;
};

} // namespace korvun::engine::editor
