#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/ui/RecyclingScrollList.h"

#include <string>

namespace eng {
class Image;
class Label;
} // namespace eng

namespace korvun::game {

class LaunchData;
class Tech;

/// One row of the command overview's list of funded initiatives: the initiative's icon, its name and the date it
/// was funded.
class ListInitiativeHistoryItem final : public eng::CellView {
    ENG_SCRIPT(ListInitiativeHistoryItem, 0)

public:
    void InitWith(const LaunchData& launch, const Tech& tech, const std::string& date);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> date;
};

} // namespace korvun::game
