#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Image;
class Label;
class UiRect;
} // namespace eng

namespace korvun::ui {

/// One row of a bar chart: an image whose width is set, a title and a value text.
class Bar final : public eng::Script {
    ENG_SCRIPT(Bar, 0)

public:
    void SetTitle(const std::string& text);
    /// The value in milliseconds, to three decimals ("2.000ms").
    void SetValue(float v);
    void SetColor(eng::Color colour);
    /// The image's width; its height stays.
    void SetWidth(float w);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Image> image;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> value;
    eng::Handle<eng::UiRect> imageTransform;
};

/// Named values as horizontal bars scaled to the largest, each labelled with its name and its value in
/// milliseconds. Values arrive through SetData (or `values`); DrawGraph brings the bars up to date, adding a
/// bar in a colour of its own for each new name.
class BarChart final : public eng::Script {
    ENG_SCRIPT(BarChart, 0)

public:
    void SetData(const std::string& name, float v);
    /// Forgets every name not in the list; their bar objects stay where they are, no longer updated.
    void PurgeData(const std::vector<std::string>& names);
    void CalculateMaxValue();
    /// With any values: the largest, then every bar.
    void DrawGraph();
    void UpdateGraph();
    void UpdateBar(Bar& bar, float v);
    Bar* AddBar(const std::string& name, float v);
    /// A value's share of the chart's width: 0 while no value is above 0, and never below 0.
    float WidthOf(float v) const;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Entity> parent; ///< The panel the chart is shown in.
    eng::Handle<Bar> barTemplate;
    std::map<std::string, eng::Handle<Bar>> bars;
    std::map<std::string, float> values;
    float chartWidth = 0.0f; ///< A bar's width at the largest value.
    float maxValue = 0.0f;

protected:
    void OnCreated() override;
};

} // namespace korvun::ui
