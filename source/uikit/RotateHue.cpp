/*
 * Converts each pixel's stored RGB bytes to hue, saturation and value, shifts the hue by the
 * requested fraction of a turn and writes the colour back with the pixel's own alpha.
 */
#include "RotateHue.h"

namespace qm::UIKit
{
void rotateHue (juce::Image& image, float degrees)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return;

    const auto turn = degrees / 360.0f;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
    {
        for (int x = 0; x < pixels.width; ++x)
        {
            auto* p = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y));
            const auto r = (float) p->getRed();
            const auto g = (float) p->getGreen();
            const auto b = (float) p->getBlue();

            const auto hi = juce::jmax (r, g, b);
            const auto lo = juce::jmin (r, g, b);
            const auto value = hi / 255.0f;
            const auto saturation = hi > 0.0f ? (hi - lo) / hi : 0.0f;

            auto hue = 0.0f;
            // Grey pixels (hi == lo) keep hue 0 and saturation 0, so turning them changes nothing.
            if (hi > lo)
            {
                const auto range = hi - lo;
                if (hi == r)
                    hue = (g - b) / range;
                else if (hi == g)
                    hue = 2.0f + (b - r) / range;
                else
                    hue = 4.0f + (r - g) / range;

                hue /= 6.0f;
                if (hue < 0.0f)
                    hue += 1.0f;
            }

            hue += turn;
            // Wraps into [0, 1): a hue of 0.9 turned by 90 degrees (0.25) gives 1.15, then 0.15; a
            // negative turn wraps up the same way, -0.1 becoming 0.9.
            hue -= std::floor (hue);

            const auto c = juce::Colour::fromHSV (hue, saturation, value, 1.0f);
            p->setARGB (p->getAlpha(), c.getRed(), c.getGreen(), c.getBlue());
        }
    }
}
} // namespace qm::UIKit
