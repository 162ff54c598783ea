/*
 * Registers the interface's component types and teaches the resource store to load typefaces from
 * font files. The loader turns one resource path into up to four file paths through FontFileOf,
 * and a second function makes the typeface used when loading gives none. Both are handed over
 * while static objects are initialized.
 */
#include "eng/core/ComponentType.h"
#include "eng/res/ParsedResourceCache.h"
#include "eng/res/Resources.h"
#include "eng/text/Font.h"
#include "eng/text/Typeface.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/EmptyGraphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/Mask.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/RecyclingScrollList.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/Slider.h"
#include "eng/ui/TextField.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

ENG_COMPONENT_LIBRARY(eng_ui, eng::UiRect, eng::Canvas, eng::PanelGroup, eng::Image, eng::Label, eng::Button,
    eng::Toggle, eng::ToggleGroup, eng::Slider, eng::EmptyGraphic, eng::ScrollRect, eng::RecyclingScrollList,
    eng::CellView, eng::LayoutElement, eng::HorizontalLayoutGroup, eng::VerticalLayoutGroup, eng::GridLayoutGroup,
    eng::ContentSizeFitter, eng::Dropdown, eng::DropdownItem, eng::DropdownBlocker, eng::Mask, eng::RectMask2D,
    eng::TextField)

namespace {

/// data/<path>.ttf or .otf when FreeType can open it; empty when there is none (broken: its line printed).
std::string FontFileOf(std::string_view resource_path)
{
    static constexpr std::string_view font_extensions[] = { ".ttf", ".otf" };
    std::optional<std::filesystem::path> file = eng::Resources::FindFile(resource_path, font_extensions);
    if (!file) return {};
    // Opened only as a test: the font is dropped and the caller gets the path.
    if (!eng::Font::Open(file->string())) {
        eng::Resources::ReportBroken(resource_path, "FreeType cannot open it as a scalable font");
        // Empty here as for a file not found, so the loader treats both alike.
        return {};
    }
    return file->string();
}

// Label font fields name typefaces by path. A missing or broken one draws in the engine's faces (the store prints
// its line), so the text stays readable.
const bool eng_ui_assets = [] {
    eng::Resources::RegisterAssetLoader(
        eng::AssetInfoOf<eng::Typeface>(),
        [](std::string_view path) -> std::shared_ptr<void> {
            auto typeface = std::make_shared<eng::Typeface>();
            typeface->name = eng::ResourceName(path);
            typeface->regular = FontFileOf(path);
            // The regular face is the only one required; without it the whole load fails and the
            // other styles are not looked for.
            if (typeface->regular.empty()) return nullptr;
            // For the path "fonts/Title" this looks for "fonts/Title-Bold" with either extension.
            // A style that is absent or cannot be opened leaves its path empty and the typeface
            // still loads.
            typeface->bold = FontFileOf(std::string(path) + "-Bold");
            typeface->italic = FontFileOf(std::string(path) + "-Italic");
            typeface->bold_italic = FontFileOf(std::string(path) + "-BoldItalic");
            return typeface;
        },
        [] {
            auto typeface = std::make_shared<eng::Typeface>();
            // The regular path stays empty, which makes TextService::FacesFor answer with the
            // engine's own faces.
            typeface->name = "Missing";
            return std::static_pointer_cast<void>(typeface);
        });
    // The value carries nothing; the constant exists so that its initializer runs the
    // registration.
    return true;
}();

} // namespace
