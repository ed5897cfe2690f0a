#pragma once

// The areas of the editor's background that hold printed legends, in pixels of the editor at
// size 1 and one physical pixel per pixel (design units).

#include <juce_graphics/juce_graphics.h>

#include <utility>

namespace EditorLegends
{
inline const std::pair<const char*, juce::Rectangle<int>> areas[] = {
    { "delay divisions 1/32 and 1/64", { 130, 55, 190, 28 } },
    { "multiplier marks", { 560, 85, 50, 110 } },
    { "feedback marks 0% and 200%", { 720, 270, 240, 25 } },
    { "buffer lock labels", { 49, 444, 909, 17 } },
    { "title of the buffer lock panel", { 420, 474, 160, 16 } },
    { "filter types", { 745, 640, 35, 80 } },
    { "mix scale, dry and wet", { 40, 848, 290, 18 } },
    { "logotype and its line", { 740, 805, 225, 80 } },
};
} // namespace EditorLegends
