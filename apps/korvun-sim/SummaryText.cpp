#include "apps/korvun-sim/SummaryText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

namespace korvun::sim {

void AppendJsonNumber(std::string& text, double value)
{
    if (!std::isfinite(value)) {
        text += "null";
        return;
    }
    // The library's own conversion, so the digits are the ones its dump would write.
    std::array<char, 64> digits {};
    const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), static_cast<size_t>(end - digits.data()));
}

std::string JsonTextWith(const nlohmann::ordered_json& object, std::span<const WrittenMember> written)
{
    if (!object.is_object()) return object.dump();
    std::string text = "{";
    bool first = true;
    for (const auto& [name, value] : object.items()) {
        if (!first) text += ',';
        first = false;
        text += nlohmann::ordered_json(name).dump();
        text += ':';
        const WrittenMember* own = nullptr;
        for (const WrittenMember& member : written)
            if (member.first == name) own = &member;
        if (own != nullptr)
            text += own->second;
        else
            text += value.dump();
    }
    text += '}';
    return text;
}

} // namespace korvun::sim
