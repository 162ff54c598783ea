#pragma once

namespace eng {
class Scene;
}

/// The name the demo scene is registered and loaded under.
inline constexpr const char* DEMO_SCENE = "Demo";

/// A small scene that shows the engine layer working in the window: a sprite, a filled zone-like mesh with
/// its outline, and an interface with English and Arabic labels, a button that counts its clicks and a slider
/// whose value a label and a radial fill follow. Laid out for a portrait phone screen; it scales to others.
void BuildDemoScene(eng::Scene& scene);
