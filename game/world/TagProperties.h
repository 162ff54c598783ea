#pragma once

#include "foundation/data/CSVContainer.h"

#include "eng/core/Fields.h"

#include <cstdint>
#include <string>

namespace korvun::game {

/// The numbers of one zone tag that weigh it in a zone's government terrain modifier, one per row of the
/// map's tag-properties sheet.
class TagProperties : public korvun::engine::IExcelCreatable {
public:
    explicit TagProperties(int32_t row_index)
        : index(row_index)
    {
    }

    void Reflect(eng::Fields& f)
    {
        f.Add("ident", ident).Column();
        f.Add("type", type).Column();
        f.Add("terrain_type_weighting", terrain_type_weighting).Column();
        f.Add("gov_terrain_mod", gov_terrain_mod).Column();
    }
    void PostCSVLoad(korvun::engine::CSVContainer&, int) override { }

    int32_t index = 0;
    std::string ident;
    /// "base" marks a tag whose modifier multiplies the weighted average of the others.
    std::string type;
    float terrain_type_weighting = 0.0f;
    float gov_terrain_mod = 0.0f;
};

} // namespace korvun::game
