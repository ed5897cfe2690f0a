#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qm::UIKit
{
/** Turns the hue of every pixel of an ARGB image in place by the given number of degrees,
    keeping saturation, value and alpha. The stored (premultiplied) colour bytes are taken as
    they are. Images in other formats are left alone. */
void rotateHue (juce::Image& image, float degrees);
} // namespace qm::UIKit
