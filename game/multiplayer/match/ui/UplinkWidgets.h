#pragma once

#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/text/TextSettings.h"

#include <string>

namespace eng {
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::ui {

class LineGraph;

// The pieces the uplink's panels are made of, made alike.

/// A label stretched between the anchors, its size grown by `textScale`.
eng::Label& AddUplinkText(eng::Transform& parent, const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    int size, eng::TextAlignment alignment, float textScale, eng::Color colour = { 0.88f, 0.88f, 0.86f, 1.0f });
/// A graph with its fills, framed axis and lines, stretched between the anchors.
LineGraph& AddUplinkGraph(eng::Transform& parent, const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax);
/// How much the panel's text grows in a frame wider than the desktop's.
float UplinkTextScale(const eng::UiRect& frame);
/// Sets the text only when it changed, so an unchanged label is not laid out again.
void ShowText(eng::Handle<eng::Label>& label, const std::string& text);

} // namespace korvun::ui
