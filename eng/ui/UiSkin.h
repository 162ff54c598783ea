#pragma once

#include "eng/core/Fields.h"

#include <memory>

namespace eng {

struct Sprite;

/// The look the data gives every plain control (one whose picture has no sprite of its own), so each screen,
/// window and card built in code or from a layout file wears the same edges, shading and shadow. The data's
/// "ui/Skin" names its sprites; without it controls stay plain rectangles of their colour.
struct UiSkin {
    std::shared_ptr<Sprite> button; ///< Drawn sliced, tinted by the button's colour of the moment.
    std::shared_ptr<Sprite> buttonPressed; ///< While held down; none keeps the button's own face.

    /// The skin the data holds, or an empty one (no log line) when it holds none; a broken file is reported.
    static UiSkin FromData();

    void Reflect(Fields& fields);
};

} // namespace eng
