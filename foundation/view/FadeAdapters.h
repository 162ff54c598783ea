#pragma once

#include "foundation/view/Fader.h"

#include "eng/core/Handle.h"

#include <memory>
#include <string>

namespace korvun::engine {

/// A panel group: the group's alpha, its object's activity and its interactable flag.
class Fader::FadePanelGroup final : public Fader::IFadeAdapter {
public:
    explicit FadePanelGroup(eng::PanelGroup& group);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool state) override;
    void SetInteractable(bool state) override;
    std::string GetDebugName() const override;

private:
    eng::Handle<eng::PanelGroup> m_group;
};

/// Any interface graphic (image, text, mesh graphic): its colour's alpha and its object; named by scene path.
class Fader::FadeGraphic : public Fader::IFadeAdapter {
public:
    explicit FadeGraphic(eng::Graphic& graphic);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool state) override;
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override;

private:
    eng::Handle<eng::Graphic> m_graphic;
};

/// An interface image, faded as any graphic is.
class Fader::FadeImage final : public Fader::FadeGraphic {
public:
    explicit FadeImage(eng::Image& image);
};

/// A sprite drawn in the scene: its colour's alpha and its object.
class Fader::FadeWorldSprite final : public Fader::IFadeAdapter {
public:
    explicit FadeWorldSprite(eng::SpriteRenderer& sprite);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool state) override;
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override;

private:
    eng::Handle<eng::SpriteRenderer> m_sprite;
};

/// A mesh renderer's own material copy: "_Color" with the main colour's red, green and blue. Deactivating
/// switches the renderer off and leaves its object active.
class Fader::FadeMeshColor final : public Fader::IFadeAdapter {
public:
    explicit FadeMeshColor(eng::MeshRenderer& renderer);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool state) override;
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override;

private:
    eng::Handle<eng::MeshRenderer> m_renderer;
    int m_color_id;
};

/// A material's "_Fill", shared by everything that draws with it.
class Fader::FadeMaterial final : public Fader::IFadeAdapter {
public:
    explicit FadeMaterial(std::shared_ptr<eng::Material> material);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool) override { }
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override;

private:
    std::shared_ptr<eng::Material> m_material;
    int m_fill_id;
};

/// Another adapter seen upside down: a cross-fade is a group of one panel and the inverse of the other. The
/// inner visual is active while its own alpha is above 0 and interactable only when it is fully shown; the
/// fader's own activity and interactable calls do not reach it.
class Fader::InverseAdapter final : public Fader::IFadeAdapter {
public:
    explicit InverseAdapter(std::unique_ptr<IFadeAdapter> inner);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool) override { }
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override;

private:
    std::unique_ptr<IFadeAdapter> m_inner;
};

/// Several adapters together, in order; the first gives the alpha and, taken at construction, the name.
class Fader::GroupAdapter final : public Fader::IFadeAdapter {
public:
    explicit GroupAdapter(Adapters members);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool state) override;
    void SetInteractable(bool state) override;
    std::string GetDebugName() const override { return m_name; }

private:
    Adapters m_members;
    std::string m_name;
};

/// Fades nothing.
class Fader::NullAdapter final : public Fader::IFadeAdapter {
public:
    void SetAlpha(float) override { }
    float GetAlpha() const override { return 0.0f; }
    void SetActive(bool) override { }
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override { return "null adapter"; }
};

} // namespace korvun::engine
