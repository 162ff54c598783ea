/*
 * Lets a developer reshape the hex areas of a running level with keys and map clicks.
 * InstallOnScreen builds the pane and label once, loads the level's areas and hands them the
 * hexes' positions. OnFrame turns keys into edits, while ClickAt turns a screen point into a hex
 * and ClickHex changes the chosen area with it. Edits leave an outcome text and end in Changed,
 * which rewrites the label and redraws the outlines. The chosen index must fit the current list of
 * areas, so a deletion clears it.
 */
#include "game/debug/HexAreaEditor.h"

#include "game/menus/MenuWidgets.h"
#include "game/view/GameView.h"
#include "game/world/Hex.h"
#include "game/world/Lattice.h"
#include "game/world/WorldController.h"

#include "foundation/core/DebugGizmos.h"
#include "foundation/core/Format.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/render/Camera.h"
#include "eng/render/Ray.h"
#include "eng/ui/EmptyGraphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <cmath>
#include <vector>

namespace korvun::engine::editor {

namespace {

using korvun::game::Hex;

// The one group name given to Clear and to each line and text drawn here, so a redraw replaces the
// editor's own gizmos.
constexpr std::string_view kHexAreaGizmos = "Hex Areas";
constexpr eng::Color kHexAreaGreen { 0, 1, 0, 1 };
constexpr eng::Color kHexAreaChosen { 1, 0.9f, 0.1f, 1 };
/// Towards the camera from the map, so the outlines lie over the zones' fills.
constexpr float kHexAreaDepth = -2.0f;
constexpr int kHexAreaCircleSides = 48;
// The G key counts through the terrain values modulo this number, so it has to keep step with the
// terrain enum.
constexpr int32_t kHexAreaTerrains = 9;

// A value the enum has no name for shows as "?" and does not fail.
std::string HexAreaTerrainName(Hex::Terrain type)
{
    return std::string(EngEnumInfo(eng::EnumTag<Hex::Terrain> {}).NameOf(static_cast<int64_t>(type)).value_or("?"));
}

} // namespace

// Returns null until the screen, its world, the simulation and the lattice all exist, so a caller
// can simply try again later. An editor already under the screen is returned as it is, with its
// edits, and the file given is then not read.
HexAreaEditor* HexAreaEditor::InstallOnScreen(eng::Engine& engine, const std::filesystem::path& levelFile)
{
    korvun::game::GameView* screen = engine.GetScenes().FindOfType<korvun::game::GameView>();
    if (screen == nullptr) return nullptr;
    if (HexAreaEditor* editor = screen->GetEntity().GetInChildren<HexAreaEditor>(true)) return editor;
    korvun::game::WorldController* world = screen->world();
    if (world == nullptr || world->simulation == nullptr || world->lattice == nullptr) return nullptr;

    eng::UiRect& holder = korvun::game::AddRect(screen->GetTransform(), "Hex Area Editor", { 0, 0 }, { 1, 1 });
    // The editor sits on the holder and not on the pane, because opening and closing switches only
    // the pane's entity on and off.
    HexAreaEditor& editor = holder.GetEntity().Add<HexAreaEditor>();
    editor.m_file = levelFile;
    editor.m_world = world;
    // The pane takes every press while the editor is open, so the map's own touches wait until it closes.
    eng::UiRect& pane = korvun::game::AddRect(holder.GetTransform(), "Hex Area Pane", { 0, 0 }, { 1, 1 });
    pane.GetEntity().Add<eng::EmptyGraphic>();
    eng::Image& panel = korvun::game::AddPanel(
        pane.GetTransform(), "Hex Area Panel", { 0, 0 }, { 1, 0 }, { 0.05f, 0.07f, 0.10f, 0.82f }, { 0, 150 });
    panel.GetEntity().Get<eng::UiRect>()->SetPivot({ 0.5f, 0 });
    eng::Label& label = korvun::game::AddLabel(panel.GetTransform(), "Hex Area Text", "", 15, { 0, 0 }, { 1, 1 });
    label.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ -16, -12 });
    label.alignment = eng::TextAlignment::MiddleLeft;
    editor.m_pane = pane.GetEntity();
    editor.m_label = label;

    eng::IoValue<HexAreaEdits> edits = HexAreaEdits::Load(levelFile);
    // A level that cannot be read still gets an editor: m_edits stays empty, the panel shows the
    // reason, and clicks and editing keys do nothing.
    if (edits.HasError()) {
        editor.m_outcome = edits.ErrorText();
    } else {
        editor.m_edits = std::move(edits.Value());
        std::vector<eng::Vector2> hexes;
        // The positions are copied once, at install. Each later change of a radius is worked out
        // from this list.
        world->lattice->ForEachHex([&hexes](Hex& hex) { hexes.push_back(hex.position()); });
        editor.m_edits->UseHexes(std::move(hexes));
        // With areas present the first is chosen at once, so a click edits it; with none the first
        // click starts one.
        if (!editor.m_edits->Areas().empty()) editor.m_chosen = 0;
    }
    if (korvun::engine::DebugGizmos::sharedInstance() == nullptr) holder.GetEntity().Add<korvun::engine::DebugGizmos>();
    // Closing comes last because it also runs Changed, which needs the label, the edits and the
    // outcome to be set already.
    editor.SetOpen(false);
    return &editor;
}

// The pane's active state is the only record of being open; a pane that is gone counts as closed.
bool HexAreaEditor::IsOpen() const
{
    const eng::Entity* pane = m_pane.Get();
    return pane != nullptr && pane->ActiveSelf();
}

// Changed runs on closing too, since that is what takes the outlines off the map.
void HexAreaEditor::SetOpen(bool open)
{
    if (eng::Entity* pane = m_pane.Get()) pane->SetActive(open);
    Changed();
}

std::string HexAreaEditor::Shown() const
{
    const eng::Label* label = m_label.Get();
    return label != nullptr ? label->Text() : std::string {};
}

korvun::game::WorldController* HexAreaEditor::World() const
{
    return m_world.Get();
}

void HexAreaEditor::OnFrame()
{
    eng::Engine& engine = GetEntity().GetScene().GetEngine();
    // Letters typed into a field (the debug window's watch, the chat) are the field's.
    for (const eng::TextField* field : engine.GetScenes().FindAllOfType<eng::TextField>())
        if (field->isFocused()) return;
    const eng::Input& input = engine.GetInput();
    if (input.KeyDown(eng::Key::H)) {
        SetOpen(!IsOpen());
        // The key that opens or closes the editor ends the frame's work, so no other key acts in
        // the same frame.
        return;
    }
    if (!IsOpen() || !m_edits) return;
    if (input.KeyDown(eng::Key::N) && !m_edits->Areas().empty()) {
        // The choice wraps round: with three areas, index 2 goes to 0. With none chosen it starts
        // at 0.
        m_chosen = m_chosen ? (*m_chosen + 1) % m_edits->Areas().size() : 0;
        m_outcome.clear();
        Changed();
    } else if (input.KeyDown(eng::Key::M)) {
        // Only the choice is dropped here; the area itself is made by ClickHex once a hex is
        // known.
        m_chosen.reset();
        m_outcome = "The next click starts a new area";
        Changed();
    } else if (input.KeyDown(eng::Key::G) && m_chosen) {
        const Hex::Terrain type = m_edits->Areas()[*m_chosen].type;
        // Steps to the next terrain value and wraps: 3 becomes 4, and 8 becomes (8 + 1) % 9 = 0.
        m_edits->SetType(*m_chosen, static_cast<Hex::Terrain>((static_cast<int32_t>(type) + 1) % kHexAreaTerrains));
        m_outcome.clear();
        Changed();
    } else if ((input.KeyDown(eng::Key::Delete) || input.KeyDown(eng::Key::Backspace)) && m_chosen) {
        // The name is read before the deletion, as the index may afterwards mean the following
        // area or lie past the end.
        m_outcome = m_edits->Areas()[*m_chosen].name + " deleted";
        m_edits->DeleteArea(*m_chosen);
        m_chosen.reset();
        Changed();
    } else if (input.KeyDown(eng::Key::K)) {
        Save();
    }
}

void HexAreaEditor::OnPointerClick(eng::PointerEvent& event)
{
    ClickAt(event.position);
}

void HexAreaEditor::ClickAt(eng::Vector2 screen)
{
    korvun::game::WorldController* world = World();
    const eng::Camera* camera = eng::Camera::Main();
    if (!IsOpen() || !m_edits || world == nullptr || world->lattice == nullptr || camera == nullptr) return;
    // The hexes lie in the map's plane at depth 0, under the phone's flat camera and the desktop's tilted one.
    const eng::Ray ray = camera->ScreenPointToRay({ screen.x, screen.y, 0 });
    // A ray almost parallel to the map never meets it at a usable distance, and the division below
    // would blow up.
    if (std::abs(ray.direction.z) < 1e-6f) return;
    // Solves origin.z + along * direction.z = 0. From a height of -10 with direction.z 0.5, along
    // is 20; a negative result means that the map lies behind the ray's start.
    const float along = -ray.origin.z / ray.direction.z;
    if (along < 0) return;
    const eng::Vector3 point = ray.GetPoint(along);
    const Hex* hex = world->lattice->GetHexAt({ point.x, point.y });
    if (hex == nullptr) {
        m_outcome = "No hex there";
        Changed();
        return;
    }
    ClickHex(hex->position());
}

// Needs m_edits to be set, which ClickAt has checked. With no area chosen the hex starts one;
// otherwise the hex changes sides, going in if it is outside and out if it is inside.
void HexAreaEditor::ClickHex(eng::Vector2 hex)
{
    const std::string at = "(" + Format("{0:F1}", hex.x) + ", " + Format("{0:F1}", hex.y) + ")";
    if (!m_chosen) {
        m_chosen = m_edits->CreateArea(hex);
        // The area is looked up by index after the creation, since growing the list can move its
        // elements.
        m_outcome = m_edits->Areas()[*m_chosen].name + " started at " + at;
    } else if (!m_edits->Areas()[*m_chosen].Holds(hex)) {
        m_edits->AddHex(*m_chosen, hex);
        m_outcome = "The hex at " + at + " taken in";
    } else if (std::optional<std::string> refused = m_edits->RemoveHex(*m_chosen, hex)) {
        m_outcome = "Not left out: " + *refused;
    } else {
        m_outcome = "The hex at " + at + " left out";
    }
    Changed();
}

// Called only from OnFrame, past its check that m_edits is set. Success or failure, the result
// goes to the panel.
void HexAreaEditor::Save()
{
    if (eng::IoResult saved = m_edits->Save(); saved.HasError())
        m_outcome = saved.ErrorText();
    else
        m_outcome = "Saved " + std::to_string(m_edits->Areas().size()) + " hex areas to "
            + m_edits->File().filename().string();
    Changed();
}

// Rebuilds the whole panel text from the current state, so callers need to set only m_outcome and
// the data first. The last outcome stays on show until an action replaces or clears it.
void HexAreaEditor::Changed()
{
    if (eng::Label* label = m_label.Get()) {
        std::string text;
        if (m_edits) {
            text = "Hex areas of " + m_file.filename().string() + ": " + std::to_string(m_edits->Areas().size())
                + (m_edits->Unsaved() ? ", not saved" : "") + "\n";
            if (m_chosen) {
                const HexAreaPlacement& area = m_edits->Areas()[*m_chosen];
                text += area.name + ": " + HexAreaTerrainName(area.type) + ", radius " + Format("{0:F1}", area.radius)
                    + "\n";
            } else {
                text += "No area chosen: a click starts one\n";
            }
        }
        text += m_outcome
            + "\nClick a hex: in or out   N: next area   M: make a new area\nG: ground (terrain)   Del: delete area   "
              "K: keep (save)   H: close";
        label->SetText(std::move(text));
    }
    Draw();
}

void HexAreaEditor::Draw() const
{
    using korvun::engine::DebugGizmos;
    // Clearing comes before the test for being open, so closing the editor leaves no outlines
    // behind.
    DebugGizmos::Clear(kHexAreaGizmos);
    if (!m_edits || !IsOpen()) return;
    const korvun::game::WorldController* world = World();
    // Hexes are outlined at 0.8 of the lattice's radius, so a radius of 10 gives 8 and
    // neighbouring outlines stay apart. The 0 is never drawn, because the loop below skips the
    // hexes when there is no lattice.
    const float hexRadius
        = world != nullptr && world->lattice != nullptr ? static_cast<float>(world->lattice->radius) * 0.8f : 0.0f;
    for (std::size_t i = 0; i < m_edits->Areas().size(); ++i) {
        const HexAreaPlacement& area = m_edits->Areas()[i];
        const bool chosen = m_chosen == i;
        const eng::Color colour = chosen ? kHexAreaChosen : kHexAreaGreen;
        const eng::Vector2 centre { area.Centre().x, area.Centre().y };
        for (int side = 0; side < kHexAreaCircleSides; ++side) {
            // Each side spans 360 / 48 = 7.5 degrees; the last runs from 352.5 to 360 and closes
            // the circle.
            const float a = 6.2831853f * static_cast<float>(side) / kHexAreaCircleSides;
            const float b = 6.2831853f * static_cast<float>(side + 1) / kHexAreaCircleSides;
            DebugGizmos::DrawLine(kHexAreaGizmos, centre + eng::Vector2 { std::cos(a), std::sin(a) } * area.radius,
                centre + eng::Vector2 { std::cos(b), std::sin(b) } * area.radius, colour, kHexAreaDepth);
        }
        DebugGizmos::DrawText(kHexAreaGizmos, area.name + " " + HexAreaTerrainName(area.type),
            { centre.x, centre.y, kHexAreaDepth }, colour, 1);
        // The circle and name are drawn for each area, the single hexes only for the chosen one.
        if (!chosen || world == nullptr || world->lattice == nullptr) continue;
        // The corners are offsets from a hex's centre, worked out once and shared by all hexes;
        // the modulo below joins the last corner to the first.
        const std::vector<eng::Vector2> corners = korvun::game::Lattice::CreateHexCoordinates(hexRadius);
        world->lattice->ForEachHex([&](Hex& hex) {
            const eng::Vector2 at = hex.position();
            if (!area.Holds(at)) return;
            for (std::size_t c = 0; c < corners.size(); ++c)
                DebugGizmos::DrawLine(
                    kHexAreaGizmos, at + corners[c], at + corners[(c + 1) % corners.size()], colour, kHexAreaDepth);
        });
    }
}

} // namespace korvun::engine::editor
