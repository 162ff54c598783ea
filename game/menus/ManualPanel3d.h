#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class ScrollRect;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

/// A manual as its data file holds it: a title and sections, each a heading and its text.
struct ManualPages {
    struct Section {
        std::string title;
        std::string text;
    };
    std::string title;
    std::vector<Section> sections;

    /// The manual at a resource path ("manuals/Manual"); none, with the reason naming the file, when it is missing,
    /// malformed, or has a section without a heading or text.
    static std::optional<ManualPages> Load(std::string_view path, std::string& error);
};
ENG_RECORD(ManualPages::Section, title, text)
ENG_RECORD(ManualPages, title, sections)

/// A long scrolling manual page with one button per section that scrolls to it; the desktop's manual screens and
/// pause window show it.
class ManualPanel3d : public eng::Script {
    ENG_SCRIPT(ManualPanel3d, 0)

public:
    static constexpr float kPadding = 0.75f;

    std::vector<eng::Handle<eng::Button>> buttons;
    std::vector<eng::Handle<eng::UiRect>> sections;
    eng::Handle<eng::ScrollRect> scrollRect;

    /// The panel filling the parent, with the manual read from its file (a missing one shows the reason).
    static ManualPanel3d& Build(eng::Transform& parent, std::string_view manualPath);

    void WillShowFirstTime();
    void OnWillBecomeVisible();
    /// Scrolls so that the section's top stands in view.
    void ShowSection(size_t index);

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
