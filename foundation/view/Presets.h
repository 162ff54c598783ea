#pragma once

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Entity.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/core/TypeName.h"
#include "eng/text/TextSettings.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Label;
struct Typeface;
} // namespace eng

namespace com::korvunworks::foundation::presets {

/// A shared, named style that interface objects refer to (through UsesPreset), so that restyling the preset
/// restyles every object using it. Presets are applied while a layout is authored; the running game shows the
/// values stored in the objects.
class Preset {
public:
    explicit Preset(std::string presetName)
        : name(std::move(presetName))
    {
    }
    Preset(const Preset&) = delete;
    Preset& operator=(const Preset&) = delete;
    virtual ~Preset() = default;

    /// Styles the object's component of the preset's kind; an error when it has none.
    virtual void ApplyToObject(eng::Entity& object) const = 0;
    /// Styles every object of the loaded scenes (inactive ones included) whose UsesPreset names this preset.
    virtual void ApplyToAll() const;

    std::string name;
    std::string comment; ///< A designers' note.
};

/// A preset for one kind of interface component.
template <class T> class GenericPreset : public Preset {
public:
    using Preset::Preset;

    virtual void Apply(T& component) const = 0;

    void ApplyToObject(eng::Entity& object) const override
    {
        if (T* styled = object.Get<T>()) {
            Apply(*styled);
            return;
        }
        // The kind as namespace and name joined by points, as layout files name components.
        std::string kind = eng::ReadableTypeName(typeid(T));
        for (size_t at = kind.find("::"); at != std::string::npos; at = kind.find("::", at))
            kind.replace(at, 2, ".");
        korvun::engine::Log::Error("Object '{0}' uses preset '{1}' but has no '{2}' attached.",
            korvun::Utils::GetObjectPath(&object), name, kind);
    }
};

/// A text style: font, size and best-fit range, colour, overflow, style and (when enabled) alignment.
class TextPreset final : public GenericPreset<eng::Label> {
public:
    using GenericPreset::GenericPreset;

    void Apply(eng::Label& text) const override;
    /// The smallest best-fit size: fontSizeMinScale x fontSize to the nearest whole number, halves to even.
    int MinimumSize() const;

    std::shared_ptr<eng::Typeface> font;
    int fontSize = 14;
    bool resizeTextForBestFit = true;
    float fontSizeMinScale = 0.1f;
    eng::FontStyle fontStyle = eng::FontStyle::Regular;
    eng::Color color = eng::Color::White();
    bool richText = false;
    bool horizontalWrap = true; ///< Wrap, or overflow.
    eng::VerticalOverflow verticalOverflow = eng::VerticalOverflow::Truncate;
    bool enableTextAlignment = true;
    eng::TextAlignment textAlignment = eng::TextAlignment::MiddleLeft;
};

/// Spacing and padding of a horizontal or vertical layout group, each only when enabled.
class HorizontalOrVerticalLayoutGroupPreset final : public GenericPreset<eng::HorizontalOrVerticalLayoutGroup> {
public:
    using GenericPreset::GenericPreset;

    void Apply(eng::HorizontalOrVerticalLayoutGroup& group) const override;

    bool enableSpacing = false;
    float spacing = 0.0f;
    bool enablePadding = false;
    eng::RectOffset padding;
};

/// Names the preset an interface object uses. Nothing happens at run time: presets are applied while authoring.
class UsesPreset final : public eng::Script {
    ENG_SCRIPT(UsesPreset, 0)

public:
    /// An authoring change of the preset: the new preset styles this object.
    void SetPreset(std::shared_ptr<const Preset> used);

    std::shared_ptr<const Preset> preset;
};

} // namespace com::korvunworks::foundation::presets
