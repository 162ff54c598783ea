#pragma once

#include "foundation/data/Serializable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/Image.h"

#include <cstdint>
#include <string>

namespace eng {
class Label;
}

namespace korvun::ui {

/// The game's value bar: a fill between a minimum and a maximum, a preview of a change with a chevron that
/// points the change's way, a benchmark with the part a negative preview would take off it, and a localised
/// label. Every setter redraws at once. Its three values are saved inside its owner's record.
class ProgressIndicator final : public eng::Script, public korvun::engine::Serializable {
    ENG_SCRIPT(ProgressIndicator, 0)

public:
    enum class Rounding : int32_t { normal = 0, floor = 1 };

    void SetValue(float value);
    void SetValue(float value, float min, float max);
    void SetValue(float value, float preview);
    void SetValue(float value, float preview, float min, float max);
    void SetPreviewValue(float preview);
    void SetBenchmark(float value);
    void Limit(float min, float max);
    float FillValue() const { return fillValue; }
    /// The fill fraction of a value clamped into the range.
    float GetFill(float value) const { return GetFill(value, min, max); }
    static float GetFill(float value, float min, float max);
    /// Takes a format holding "{0" or "}"; refuses anything else with a warning and keeps the old one.
    void SetFormat(const std::string& text);
    void ShowValueLabel(bool show);
    void ShowPreview(bool show);
    void SetFillValueColor(eng::Color colour);
    void SetFillAlpha(float alpha);
    void SetPreviewAlpha(float alpha);
    void SetBenchmarkAlpha(float alpha);
    void SetBenchmarkDeductionAlpha(float alpha);
    void SetAlphaAll(float alpha);
    void Draw();

    /// fillValue, previewValue, benchmarkValue; redrawn after loading.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    void Reflect(eng::Fields& fields) override;

    eng::FillMethod fillMethod = eng::FillMethod::Horizontal;
    float min = 0.0f;
    float max = 100.0f;
    float fillValue = 50.0f;
    float previewValue = 0.0f;
    float benchmarkValue = 0.0f;
    bool displayPreview = true;
    eng::Handle<eng::Image> progress; ///< The main fill; required.
    eng::Handle<eng::Image> preview; ///< Drawn behind the main fill.
    eng::Handle<eng::Image> benchmark; ///< Sized by width.
    eng::Handle<eng::Image> benchmarkDeduction;
    eng::Handle<eng::Label> valueLabel;
    eng::Handle<eng::Image> chevron;
    std::string format = "Stability: {0:F2}"; ///< English; argument 0 is the value.
    Rounding labelRounding = Rounding::normal;

protected:
    void OnCreated() override;

private:
    void Init();
};

ENG_ENUM(ProgressIndicator::Rounding, "Rounding", { "normal", 0 }, { "floor", 1 })

/// A bar that only sizes and places its own image.
class ProgressBar final : public eng::Script {
    ENG_SCRIPT(ProgressBar, 0)

public:
    void UpdateSizePositon(eng::Vector2 size, eng::Vector2 position);
    void Reflect(eng::Fields& fields) override;

    std::string id;
    eng::Handle<eng::Image> bar;

protected:
    void OnCreated() override;
};

} // namespace korvun::ui
