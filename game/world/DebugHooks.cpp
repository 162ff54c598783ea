/*
 * Keeps debug slider rows in registration order with at most one row per title; registering,
 * moving and finding each scan for an exact title match.
 */
#include "game/world/DebugHooks.h"

#include <algorithm>

namespace korvun::game {

void DebugSliders::Register(const std::string& title, float initial, float min, float max, Changed callback)
{
    for (Slider& slider : m_sliders) {
        if (slider.title != title) continue;
        slider = Slider { title, initial, min, max, std::move(callback) };
        return;
    }
    m_sliders.push_back(Slider { title, initial, min, max, std::move(callback) });
}

bool DebugSliders::Move(const std::string& title, float value)
{
    for (Slider& slider : m_sliders) {
        if (slider.title != title) continue;
        // The action receives the held value, not the requested one: with a range of 0 to 1,
        // moving to 1.5 stores and reports 1.
        slider.value = std::clamp(value, slider.min, slider.max);
        if (slider.onChange) slider.onChange(slider.value);
        return true;
    }
    return false;
}

const DebugSliders::Slider* DebugSliders::Find(const std::string& title) const
{
    for (const Slider& slider : m_sliders)
        if (slider.title == title) return &slider;
    return nullptr;
}

} // namespace korvun::game
