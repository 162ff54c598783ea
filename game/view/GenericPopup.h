#pragma once

#include "game/view/Window.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <string>

namespace eng {
class Button;
class Image;
class Label;
} // namespace eng

namespace korvun::game {

/// A simple dialog over the map: a title, a body text, an optional picture from the resources, a button and
/// an optional cloak that blocks the rest of the interface. While shown it counts as a shown dialog.
class GenericPopup final : public Window {
    ENG_SCRIPT(GenericPopup, 0)

public:
    /// Refused (false) while the popup is open or still fading; the texts are shown as given (the caller
    /// localises them).
    bool Show(
        const std::string& titleText, const std::string& bodyText, const std::string& imagePath, bool allowInteraction);
    void Configure(
        const std::string& titleText, const std::string& bodyText, const std::string& imagePath, bool allowInteraction);
    /// Closes the popup when it is open or fading.
    void CloseAll();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Image> image;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> body;
    eng::Handle<eng::Image> cloak;
    eng::Handle<eng::Button> button;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnWillHide();

    bool m_holdsDialog = false;
    eng::Connection m_willHide;
    eng::Connection m_pressed;
};

} // namespace korvun::game
