#pragma once

#include <cstdint>
#include <string>

namespace korvun::game {

class ZoneController;

/// An event dialog the rules ask the game view to show: its title line, its body, its picture and, when it
/// points at one, a zone.
struct EventDialog {
    enum class Category : int32_t { Default = 0 };

    std::string title;
    std::string text;
    std::string image;
    ZoneController* zone = nullptr;
    bool allowInteraction = false;
    Category category = Category::Default;
};

} // namespace korvun::game
