#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qm::UIKit
{
/** A copy of `area` of the image shrunk to width x height by area averaging: each new pixel
    is the mean of the source pixels it covers, weighted by how much of each it covers.
    JUCE's software renderer shrinks by interpolating between neighbouring pixels only, which
    drops fine lines and text once a picture is drawn at less than about half its size or
    at a ratio that is not a whole number. Every byte of a pixel is averaged as it is stored
    (premultiplied ARGB, or RGB), so the result keeps the source's format. The size must
    not exceed the area's; a null image is returned for an empty area or size. */
juce::Image reduceImage (const juce::Image& source, juce::Rectangle<int> area, int width, int height);
} // namespace qm::UIKit
