#pragma once

#include "game/map/Field3d.h"
#include "game/world/AbstractOverlay.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {

/// One farm field of the phone map: a picture on the zone's farmland. Its group (`Fields`) shows or hides it
/// and dresses it in the picture of the zone's present level; its variation picks one of five pictures so
/// that neighbouring fields differ.
class Field : public eng::Script {
    ENG_SCRIPT(Field, 21)

public:
    static constexpr int32_t kVariations = 5;

    void Reflect(eng::Fields& f) override;
    /// The picture "field_{tier}_{variation}" for a tier's name ("basic", "standard", "advanced").
    static std::string PictureName(std::string_view tierName, int32_t variation);
    /// Shows the field in the picture of the named tier, or hides it.
    void Show(bool shown, std::string_view tierName);
    bool Shown() const;
    /// The picture the field wears now ("" before it was first shown).
    const std::string& Picture() const { return m_picture; }

    FieldTier tier = FieldTier::Standard;
    int32_t variation = 1; ///< 1 .. 5

private:
    std::string m_picture;
};

/// The phone map's fields of one zone, in three groups: the basic fields show from the zone's field level 0
/// on, the standard ones from 1 and the advanced ones from 2; every shown field wears the pictures of the
/// present level.
class Fields : public AbstractOverlay {
    ENG_SCRIPT(Fields, 21)

public:
    /// The folder the field pictures are read from.
    static constexpr std::string_view kPictureFolder = "sprites/fields/";

    void Reflect(eng::Fields& f) override;
    /// Only the fields' level counts.
    void ApplyLevel(WorldController* world, ZoneController* zone, Taxonomy subject, float level) override;
    void SetLevel(float level);
    /// The tier the last level put the fields at.
    FieldTier Tier() const { return m_tier; }
    std::vector<Field*> Group(FieldTier tier) const;

    std::array<std::vector<eng::Handle<Field>>, 3> groups; ///< basic, standard, advanced

protected:
    void OnFirstFrame() override;

private:
    FieldTier m_tier = FieldTier::Basic;
};

} // namespace korvun::game
