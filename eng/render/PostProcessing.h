#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class Camera;
class DrawList;
class Material;

/// One effect of a post-processing profile. It is drawn when it is `active` and its `enabled` parameter holds.
class PostProcessEffect {
public:
    virtual ~PostProcessEffect() = default;

    bool active = true;
    /// The effect's own switch, as a profile overrides it.
    struct BoolParameter {
        bool overrideState = false;
        bool value = false;
    } enabled;

    /// Shown in logs and debug watches.
    virtual std::string_view Name() const = 0;
    bool IsDrawn() const { return active && enabled.value; }
    /// Adds the effect's drawing to the end of a camera's pass (after the scene, under the interface).
    virtual void AppendTo(const Camera& camera, DrawList& list, size_t pass) const = 0;
};

/// A cheap screen-space ambient occlusion: the scene darkens towards the view's edges and corners, where the
/// ground meets what surrounds the view, by `intensity` at the rim over `radius` of the smaller screen side.
class AmbientOcclusion final : public PostProcessEffect {
public:
    AmbientOcclusion();

    float intensity = 0.45f;
    float radius = 0.22f;

    std::string_view Name() const override { return "AmbientOcclusion"; }
    void AppendTo(const Camera& camera, DrawList& list, size_t pass) const override;

private:
    std::shared_ptr<Material> m_material;
};

/// The effects a volume applies, at most one of each kind. Files: data/<path>.json { "ambientOcclusion": {
/// "active": true, "enabled": true, "intensity": 0.45, "radius": 0.22 } } (every member optional; an effect left
/// out is not in the profile).
class PostProcessProfile {
public:
    std::vector<std::shared_ptr<PostProcessEffect>> settings;

    template <class T> T* TryGetSettings() const
    {
        for (const std::shared_ptr<PostProcessEffect>& effect : settings)
            if (auto* found = dynamic_cast<T*>(effect.get())) return found;
        return nullptr;
    }
    /// The profile's effect of that kind, added (active, enabled) when it has none.
    template <class T> T& AddSettings()
    {
        if (T* found = TryGetSettings<T>()) return *found;
        auto made = std::make_shared<T>();
        made->enabled = { true, true };
        T& added = *made;
        settings.push_back(std::move(made));
        return added;
    }
};
ENG_ASSET(PostProcessProfile, "PostProcessProfile")

/// Applies its profile's effects to the whole view of every camera drawing to the screen that sees the volume's
/// layer.
class PostProcessVolume final : public Script {
    ENG_SCRIPT(PostProcessVolume, 0)

public:
    /// Shared with every volume of the same profile file.
    std::shared_ptr<PostProcessProfile> profile = std::make_shared<PostProcessProfile>();

    void Reflect(Fields& fields) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Append(DrawList& list) const;

    Connection m_drawing;
};

} // namespace eng
