#pragma once

#include "foundation/geometry/Interpolator.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Material;
class PropertyBlock;
class Renderer;
} // namespace eng

namespace korvun::engine {

/// Fades one float of a shader between 0 and 1, optionally with a keyword on while it shows and an
/// automatic hide after some seconds. Its owner calls `Update` every frame; the shader is written only in
/// frames in which the value moved.
class ShaderEffect {
public:
    struct RendererMeta {
        std::optional<std::string> keyword;
        std::string property;
        int propertyId = 0; ///< The engine's id of `property`, looked up once.
    };

    class IShaderEffectAdapter {
    public:
        virtual ~IShaderEffectAdapter() = default;
        virtual void Show(const RendererMeta& shown) = 0;
        virtual void Update(const RendererMeta& shown, const Interpolator<float>& fading) = 0;
    };

    /// The renderer's property block, the shader value set on it and written back (no read back).
    class ShaderEffectBlock : public IShaderEffectAdapter {
    public:
        ShaderEffectBlock(eng::Renderer& renderer, std::shared_ptr<eng::PropertyBlock> block);
        void Show(const RendererMeta&) override { }
        void Update(const RendererMeta& shown, const Interpolator<float>& fading) override;

    protected:
        eng::Renderer* m_renderer;
        std::shared_ptr<eng::PropertyBlock> m_block;
    };
    /// A block of its own, refreshed from the renderer before each write so other values on it survive.
    class ShaderEffectRenderer : public ShaderEffectBlock {
    public:
        explicit ShaderEffectRenderer(eng::Renderer& renderer);
        void Update(const RendererMeta& shown, const Interpolator<float>& fading) override;
    };
    /// One or more materials: the keyword goes on at a show and off once faded out.
    class ShaderEffectMaterials : public IShaderEffectAdapter {
    public:
        explicit ShaderEffectMaterials(std::vector<std::shared_ptr<eng::Material>> materials);
        void Show(const RendererMeta& shown) override;
        void Update(const RendererMeta& shown, const Interpolator<float>& fading) override;

    private:
        std::vector<std::shared_ptr<eng::Material>> m_materials;
    };

    /// Through the renderer's own property block.
    ShaderEffect(eng::Renderer& renderer, std::string property, float speed, bool playDuringPause);
    /// Through a property block the caller shares.
    ShaderEffect(eng::Renderer& renderer, std::shared_ptr<eng::PropertyBlock> block, std::string property, float speed,
        bool playDuringPause);
    ShaderEffect(std::shared_ptr<eng::Material> material, std::optional<std::string> keyword, std::string fadeProperty,
        float speed, bool playDuringPause);
    ShaderEffect(std::vector<std::shared_ptr<eng::Material>> materials, std::optional<std::string> keyword,
        std::string fadeProperty, float speed, bool playDuringPause);

    /// Shows, then hides itself after `seconds` (the larger of this and a hide already due).
    void Show(float seconds);
    /// Shows with no automatic hide.
    void Show();
    void Show(bool doShow);
    void Hide();
    /// `deltaTime` stands still while the game is paused; `deltaTimeWithoutPause` does not.
    void Update(float deltaTime, float deltaTimeWithoutPause);
    /// Whether Update would change nothing: no hide is due and the fade stands still.
    bool AtRest() const { return showTimer <= 0.0f && !fader.ShouldInterpolate(); }

    float Value() const { return fader.current; }
    float ShowTimer() const { return showTimer; }

    RendererMeta meta;
    std::unique_ptr<IShaderEffectAdapter> effect;
    Interpolator<float> fader;
    float showTimer = 0.0f; ///< Seconds before an automatic hide; 0 for none.
    bool playDuringPause = false;

private:
    ShaderEffect(std::unique_ptr<IShaderEffectAdapter> adapter, std::optional<std::string> keyword,
        std::string property, float speed, bool playsDuringPause);
};

} // namespace korvun::engine
