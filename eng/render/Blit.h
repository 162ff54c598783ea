#pragma once

#include <memory>

namespace eng {

class Material;
class RenderTexture;
class Texture;

/// Draws a texture over the whole of a render texture through a material ("_MainTex" is the source; without a
/// material the default shader copies it), now, outside the frame's drawing: a shader pass between textures.
/// False, with a console error, without a source, a target or a running engine.
bool Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> target,
    std::shared_ptr<const Material> material = nullptr);

} // namespace eng
