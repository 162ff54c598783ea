#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <map>
#include <memory>
#include <string>

namespace eng {
class Label;
struct Typeface;
} // namespace eng

namespace korvun::ui {

/// The names of a line graph's series, one text in the series' colour per series, with its latest value.
class LineGraphLegend final : public eng::Script {
    ENG_SCRIPT(LineGraphLegend, 0)

public:
    /// A new entry "LineGraphLegendText" under the legend showing the name; names of one graph are unique.
    void Add(const std::string& id, eng::Color colour);
    /// The entry reads "name<TAB>value"; an unknown name changes nothing.
    void UpdateEntry(const std::string& id, float value);
    /// The entry's text element, or null.
    eng::Label* Entry(const std::string& id) const;

    void Reflect(eng::Fields& fields) override;

    std::map<std::string, eng::Handle<eng::Label>> data;
    std::shared_ptr<eng::Typeface> font; ///< The font of new entries.
    int32_t fontSize = 14;
};

} // namespace korvun::ui
