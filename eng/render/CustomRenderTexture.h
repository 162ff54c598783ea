#pragma once

#include "eng/render/Texture.h"

#include <cstdint>
#include <memory>

namespace eng {

class CustomRenderTexture;
class Material;

/// The shader of a custom render texture: a pixel program run on the CPU over the texture's own pixels, reading
/// its values from the texture's material. Cheap programs only: every pass touches every pixel.
class CustomTextureProgram {
public:
    virtual ~CustomTextureProgram() = default;
    /// The picture at initialisation, after the texture was filled with its initialisation colour.
    virtual void Initialize(CustomRenderTexture& texture, const Material& material) const = 0;
    /// One update pass: the next picture from the current one. `pass` counts the passes since initialisation
    /// (0 for the first), so a program can vary its draws deterministically.
    virtual void Update(CustomRenderTexture& texture, const Material& material, int64_t pass) const = 0;
};

/// A texture computed by a program: initialised once, then updated a number of passes at a time (a frame's
/// worth). The result is applied after each call, so both backends upload it as any changed texture.
class CustomRenderTexture final : public Texture {
public:
    /// Without a program the texture stays at its initialisation colour; without a material the program reads
    /// the defaults of an empty one.
    CustomRenderTexture(int width, int height, std::shared_ptr<const CustomTextureProgram> program,
        std::shared_ptr<Material> material = nullptr);

    Color32 initializationColor { 0, 0, 0, 0 };

    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    const std::shared_ptr<const CustomTextureProgram>& Program() const { return m_program; }

    void Initialize();
    /// Runs `count` passes (none for 0 or less), initialising first when Initialize was never called.
    void Update(int count = 1);
    bool IsInitialized() const { return m_initialized; }
    /// Passes run since the last initialisation.
    int64_t PassCount() const { return m_passes; }

private:
    const Material& ValuesMaterial() const;

    std::shared_ptr<const CustomTextureProgram> m_program;
    std::shared_ptr<Material> m_material;
    bool m_initialized = false;
    int64_t m_passes = 0;
};
ENG_ASSET(CustomRenderTexture, "CustomRenderTexture")

} // namespace eng
