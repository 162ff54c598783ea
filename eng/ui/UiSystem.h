#pragma once

#include "eng/core/Component.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/input/Input.h"
#include "eng/text/FontSet.h"
#include "eng/ui/ImmediateDraw.h"
#include "eng/ui/PointerRouter.h"
#include "eng/ui/UiSkin.h"

#include <memory>
#include <optional>
#include <vector>

namespace eng {

class Canvas;
class DrawList;
class Engine;
class Selectable;
class TextService;
struct DrawItem;

/// The interface of one engine: its canvases, pointer routing, layout and drawing, and the text service its
/// labels share. It lives on an entity of the scene kept across loads, made the first time anything asks for
/// it, so it belongs to the engine and goes with it.
///
/// Frame steps: pointer routing (before OnFrame) lays the canvases out for the screen and routes pointers;
/// the services step lays out dirty rectangles; the draw-list step refreshes control looks and adds every
/// canvas's graphics as overlay items, canvases by sort order, graphics in hierarchy order, and then the
/// frame's immediate-mode drawing.
class UiSystem final : public Component {
public:
    explicit UiSystem(Engine& engine);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem() override;

    /// The engine's interface system, made on first use.
    static UiSystem& Of(Engine& engine);
    /// The engine's interface system, or null when nothing has made it yet.
    static UiSystem* Find(Engine& engine);

    /// The screen in pixels: the backend's render state's size when it keeps one, else what SetScreenSize
    /// gave (540 x 960 until then).
    Vector2 ScreenSize() const;
    /// Also sets the render state's size when the backend keeps one.
    void SetScreenSize(Vector2 pixels);

    /// The shared fonts, atlas and layout; opened at the first use with the font files set (the system's
    /// fonts unless SetFontFiles gave others first).
    TextService& Text();
    /// Takes effect only before the text service is first used (later calls are refused with a console error).
    void SetFontFiles(FontFiles files);

    /// This frame's immediate-mode drawing, drawn over every canvas at the draw-list stage.
    ImmediateDraw& Immediate() { return m_immediate; }

    /// The look of plain controls, read from the data the first time a control asks.
    const UiSkin& Skin();

    PointerRouter& Router() { return m_router; }
    const PointerRouter& Router() const { return m_router; }
    /// Whether the pointer (the mouse by default) is over an interface graphic that takes the pointer.
    bool IsPointerOverUi(int finger_id = Input::kMouseFinger) const { return m_router.IsPointerOverUi(finger_id); }
    /// The entity of the top-most graphic taking the pointer at a screen point (layouts as of now).
    Entity* Raycast(Vector2 screen_point) const;
    /// The entities of every graphic taking the pointer there, top-most first.
    std::vector<Entity*> RaycastAll(Vector2 screen_point) const;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    /// Enabled canvases that are not inside another canvas, in drawing order (sortOrder, then enabling order).
    std::vector<Canvas*> RootCanvases() const;

    void AddSelectable(Selectable& selectable);
    void RemoveSelectable(Selectable& selectable);

    /// Sizes the canvases for the screen and lays out every dirty rectangle now.
    void UpdateLayouts();
    /// Buttons and other selectables take the look of their state (after a change of interactable, say).
    void RefreshLooks();
    /// The overlay items of every canvas, in drawing order, as laid out by the last layout step.
    void AppendDrawItems(std::vector<DrawItem>& items);

private:
    /// RootCanvases into a list the caller keeps (cleared first).
    void CollectRootCanvases(std::vector<Canvas*>& canvases) const;
    void RouteFrame();
    void AddOverlay(DrawList& list);

    Engine& m_engine;
    Vector2 m_screen_size { 540.0f, 960.0f };
    FontFiles m_font_files;
    std::unique_ptr<TextService> m_text;
    std::optional<UiSkin> m_skin;
    PointerRouter m_router;
    ImmediateDraw m_immediate;
    std::vector<Handle<Canvas>> m_canvases; ///< In enabling order.
    std::vector<Handle<Selectable>> m_selectables;
    /// The root canvases the frame's two layout steps last found, kept for their memory: a step takes its list
    /// while it runs, so a step called again from within one (a pointer handler that lays out) makes its own.
    std::vector<Canvas*> m_routed_canvases;
    std::vector<Canvas*> m_laid_out_canvases;
    Connection m_routing_step;
    Connection m_layout_step;
    Connection m_overlay;
};

} // namespace eng
