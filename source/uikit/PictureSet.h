#pragma once

#include "SharedPicture.h"

namespace qm::UIKit
{
/** One picture in the resolutions its artwork comes in, drawn at the resolution that the
    graphics context really has (its physical pixel scale: the editor's size times the
    display's or the host's scale).

    The control keeps holding and passing its own 1x image, and where the context has one
    physical pixel per logical pixel that image is drawn exactly as a plain drawImage would.
    Where the context has more, the picture comes from the 2x artwork wherever the 1x would
    be enlarged, and whatever is drawn smaller than its own pixels is first reduced by area
    averaging to the pixels it covers, so it is only ever shrunk, with high quality, never
    stretched. Those pictures and reductions are made only when a window needs them and are
    shared by every instance (SharedPicture). */
class PictureSet
{
public:
    PictureSet() = default;
    PictureSet (EmbeddedPng oneX, EmbeddedPng twoX, float hueDegrees = 0.0f);

    /** Draws `area` of the 1x picture (in its pixels) through `transform`, which takes the
        area's top-left corner to the component, like drawImageTransformed of that area. A
        null 1x image draws nothing. */
    void draw (juce::Graphics& g, const juce::Image& oneX, juce::Rectangle<int> area,
               const juce::AffineTransform& transform) const;

    /** The whole 1x picture through `transform`, like Graphics::drawImageTransformed. */
    void draw (juce::Graphics& g, const juce::Image& oneX, const juce::AffineTransform& transform) const;

    /** Like Graphics::drawImage (image, dx, dy, dw, dh, sx, sy, sw, sh). */
    void draw (juce::Graphics& g, const juce::Image& oneX, int dx, int dy, int dw, int dh,
               int sx, int sy, int sw, int sh) const;

    /** Like Graphics::drawImage (image, target): the whole picture stretched over target. */
    void draw (juce::Graphics& g, const juce::Image& oneX, juce::Rectangle<float> target) const;

    /** Whether this set has needed the 2x picture's pixels. */
    bool isTwoXInUse() const noexcept { return twoX.isInUse(); }

    /** Physical pixels per logical pixel up to which the 1x image is drawn as it is. */
    static constexpr float singleResolutionLimit = 1.01f;

private:
    SharedPicture oneXShared, twoX;
};
} // namespace qm::UIKit
