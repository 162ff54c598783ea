#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/ui/RecyclingScrollList.h"

#include <cstdint>
#include <string>

namespace eng {
class Entity;
class Image;
class Label;
class UiRect;
} // namespace eng

namespace korvun::game {

class Perk;
class PerkIcon;
class PerkIconProcessor;
class Staff;

/// One row of the buff card's list: a perk with its small icon, an advisor with his picture, a group's header or
/// the "None" of a game without advisors. Rows alternate between two background colours.
class ListBuffItem final : public eng::CellView {
    ENG_SCRIPT(ListBuffItem, 0)

public:
    enum class Type : int32_t {
        Buff = 0,
        RebelHeader = 1,
        PlayerHeader = 2,
        MapHeader = 3,
        Staff = 4,
        StaffHeader = 5,
        NoneText = 6
    };

    /// The kind of a row of grouped perks: a perk's own row, else the header of the group starting there (the
    /// map's when it is neither the player's nor the insurgents').
    static Type PerkRowType(const Perk* perk, int32_t index, int32_t playerHeaderIndex, int32_t rebelHeaderIndex)
    {
        return perk != nullptr           ? Type::Buff
            : index == playerHeaderIndex ? Type::PlayerHeader
            : index == rebelHeaderIndex  ? Type::RebelHeader
                                         : Type::MapHeader;
    }
    /// A perk row, or one of the perk groups' headers (the perk is then not read).
    void InitWith(PerkIconProcessor& iconProcessor, const Perk* perk, Type type, bool isOn);
    /// An advisor's row, the advisors' header or the "None" row (the advisor is then not read).
    void InitWith(const Staff* staff, Type type, bool isOn);
    void ShowHideElements(Type type);
    void UpdatePanelColor(bool isOn);

    Type shown = Type::NoneText; ///< What the row shows now.

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::UiRect> rect;
    eng::Handle<eng::Label> header;
    eng::Handle<eng::Image> headerBackrgound;
    eng::Handle<eng::Image> perkBackground;
    eng::Color onColor { 0.16f, 0.18f, 0.21f, 1.0f };
    eng::Color offColor { 0.11f, 0.12f, 0.15f, 1.0f };
    eng::Handle<eng::Entity> headerObject;
    eng::Handle<eng::UiRect> headerRect;
    eng::Handle<eng::Entity> buffObject;
    eng::Handle<eng::Entity> perkParent;
    eng::Handle<PerkIcon> perkIcon;
    eng::Handle<eng::Entity> staffParent;
    eng::Handle<eng::Image> staffSprite;
    eng::Handle<eng::Image> staffBackground;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    bool concatTitleAndDescription = false;

private:
    void ShowTitleAndDescription(const std::string& name, const std::string& text);
};

} // namespace korvun::game
