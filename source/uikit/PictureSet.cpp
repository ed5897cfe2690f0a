#include "PictureSet.h"

#include <cmath>

namespace qm::UIKit
{
namespace
{
/** How long the picture's x and y axes come out under the transform. */
juce::Point<float> axisScales (const juce::AffineTransform& t)
{
    return { std::hypot (t.mat00, t.mat10), std::hypot (t.mat01, t.mat11) };
}

constexpr float tolerance = 0.01f;
} // namespace

PictureSet::PictureSet (EmbeddedPng oneX, EmbeddedPng twoXPng, float hueDegrees)
    : oneXShared (oneX, hueDegrees), twoX (twoXPng, hueDegrees)
{
}

void PictureSet::draw (juce::Graphics& g, const juce::Image& oneX, juce::Rectangle<int> area,
                       const juce::AffineTransform& transform) const
{
    if (! oneX.isValid())
        return;

    const auto physical = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (physical <= singleResolutionLimit)
    {
        g.drawImageTransformed (oneX.getClippedImage (area), transform);
        return;
    }

    // Physical pixels per pixel of the 1x picture, along its longer-drawn axis.
    const auto scales = axisScales (transform) * physical;
    const bool useTwoX = twoX.exists() && juce::jmax (scales.x, scales.y) > 1.0f + tolerance;
    const auto& source = useTwoX ? twoX : oneXShared;
    const auto sourceArea = useTwoX ? area * 2 : area;
    const auto sourceTransform = useTwoX ? juce::AffineTransform::scale (0.5f).followedBy (transform) : transform;
    const auto perPixel = useTwoX ? scales * 0.5f : scales;

    // Each axis drawn smaller than its pixels is reduced to the pixels it covers; an axis drawn
    // at its size or larger (a slot's middle piece along its length) keeps its pixels.
    const auto shrinksX = perPixel.x < 1.0f - tolerance;
    const auto shrinksY = perPixel.y < 1.0f - tolerance;

    if (source.exists() && (shrinksX || shrinksY))
    {
        const auto w = shrinksX ? juce::jlimit (1, sourceArea.getWidth(), juce::roundToInt ((float) sourceArea.getWidth() * perPixel.x))
                                : sourceArea.getWidth();
        const auto h = shrinksY ? juce::jlimit (1, sourceArea.getHeight(), juce::roundToInt ((float) sourceArea.getHeight() * perPixel.y))
                                : sourceArea.getHeight();
        // The 1x pixels are the control's own; the 2x ones are decoded only for a new size.
        const auto reduced = source.reduced (sourceArea, w, h, useTwoX ? juce::Image() : oneX);

        if (reduced.isValid())
        {
            g.drawImageTransformed (reduced, juce::AffineTransform::scale ((float) sourceArea.getWidth() / (float) w,
                                                                           (float) sourceArea.getHeight() / (float) h)
                                                 .followedBy (sourceTransform));
            return;
        }
    }

    if (useTwoX)
    {
        if (const auto picture = source.full(); picture.isValid())
        {
            g.drawImageTransformed (picture.getClippedImage (sourceArea), sourceTransform);
            return;
        }
    }

    // Enlarged beyond every set, or the larger set missing: the 1x picture as it is.
    g.drawImageTransformed (oneX.getClippedImage (area), transform);
}

void PictureSet::draw (juce::Graphics& g, const juce::Image& oneX, const juce::AffineTransform& transform) const
{
    draw (g, oneX, oneX.getBounds(), transform);
}

void PictureSet::draw (juce::Graphics& g, const juce::Image& oneX, int dx, int dy, int dw, int dh,
                       int sx, int sy, int sw, int sh) const
{
    // The same transform as Graphics::drawImage builds.
    draw (g, oneX, { sx, sy, sw, sh },
          juce::AffineTransform::scale ((float) dw / (float) sw, (float) dh / (float) sh).translated ((float) dx, (float) dy));
}

void PictureSet::draw (juce::Graphics& g, const juce::Image& oneX, juce::Rectangle<float> target) const
{
    draw (g, oneX, juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                       .getTransformToFit (oneX.getBounds().toFloat(), target));
}
} // namespace qm::UIKit
