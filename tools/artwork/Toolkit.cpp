#include "Toolkit.h"

#include "uikit/Fonts.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace artwork
{
Image blank (int w, int h, bool withAlpha)
{
    return Image (withAlpha ? Image::ARGB : Image::RGB, w, h, true, SoftwareImageType());
}

Image blankAt (float scale, int w, int h, bool withAlpha)
{
    return blank (roundToInt ((float) w * scale), roundToInt ((float) h * scale), withAlpha);
}

void useDesignUnits (Graphics& g, float scale)
{
    // At one pixel per unit the context stays untransformed, so the 1x pictures are drawn
    // exactly as they always were.
    if (scale != 1.0f)
        g.addTransform (AffineTransform::scale (scale));
}

namespace
{
/** The pixels per design unit that g draws at (1 on an untransformed image). */
float pixelsPerUnitOf (Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor();
}

/** A blurred layer over part of g's image, with the pixel position of its top-left corner. */
struct Layer
{
    Image image;
    Point<int> origin;
};

/** A layer drawn in design units and blurred by radius units. Outside `reach` (design units)
    the fill leaves the layer uniform, so above one pixel per unit only the part of the image
    within the blur's range of it is made, which costs much less on a large picture: the
    blur is the same there up to float rounding (edge pixels repeat outwards either way). The
    1x pictures keep the whole layer, so they stay the same to the byte. */
template <typename Fill>
Layer blurredLayer (float scale, int w, int h, Rectangle<float> reach, float radius, Fill&& fill)
{
    const auto whole = blankAt (scale, w, h).getBounds();
    const auto margin = 3 * blurBoxWidth (radius * scale) + 2;
    const auto area = scale == 1.0f ? whole
                                    : (reach * scale).getSmallestIntegerContainer().expanded (margin).getIntersection (whole);

    Layer layer { blank (jmax (1, area.getWidth()), jmax (1, area.getHeight())), area.getPosition() };
    {
        Graphics lg (layer.image);
        lg.setOrigin (-area.getPosition());
        useDesignUnits (lg, scale);
        fill (lg);
    }
    blur (layer.image, radius * scale);
    return layer;
}

/** Puts a layer made by blurredLayer back pixel for pixel. */
void drawLayer (Graphics& g, const Layer& layer, float scale)
{
    if (scale == 1.0f)
        g.drawImageAt (layer.image, layer.origin.x, layer.origin.y);
    else
        g.drawImageTransformed (layer.image, AffineTransform::translation (layer.origin.toFloat()).scaled (1.0f / scale));
}
} // namespace

namespace
{
void boxPass (std::vector<float>& line, std::vector<float>& scratch, int radius)
{
    const auto n = (int) line.size();
    if (radius < 1 || n == 0)
        return;

    const auto width = (float) (2 * radius + 1);
    auto sum = 0.0f;

    for (int i = -radius; i <= radius; ++i)
        sum += line[(size_t) jlimit (0, n - 1, i)];

    for (int i = 0; i < n; ++i)
    {
        scratch[(size_t) i] = sum / width;
        sum += line[(size_t) jmin (n - 1, i + radius + 1)] - line[(size_t) jmax (0, i - radius)];
    }

    line.swap (scratch);
}
} // namespace

int blurBoxWidth (float radius)
{
    // Three box passes of width w approximate a Gaussian of sigma^2 = (w^2 - 1) / 4.
    return radius < 0.5f ? 0 : jmax (1, roundToInt (radius * 0.58f));
}

void blur (Image& image, float radius)
{
    if (radius < 0.5f)
        return;

    const auto box = blurBoxWidth (radius);
    const Image::BitmapData data (image, Image::BitmapData::readWrite);
    const auto channels = image.getFormat() == Image::ARGB ? 4 : 3;

    std::vector<float> line, scratch;

    auto run = [&] (int count, int length, auto pixelAt)
    {
        line.resize ((size_t) length);
        scratch.resize ((size_t) length);

        for (int k = 0; k < count; ++k)
            for (int c = 0; c < channels; ++c)
            {
                for (int i = 0; i < length; ++i)
                    line[(size_t) i] = pixelAt (k, i)[c];

                for (int pass = 0; pass < 3; ++pass)
                    boxPass (line, scratch, box);

                for (int i = 0; i < length; ++i)
                    pixelAt (k, i)[c] = (uint8) jlimit (0, 255, roundToInt (line[(size_t) i]));
            }
    };

    run (data.height, data.width, [&] (int y, int x) { return data.getPixelPointer (x, y); });
    run (data.width, data.height, [&] (int x, int y) { return data.getPixelPointer (x, y); });
}

void drawSoftPath (Graphics& g, const Path& path, int w, int h, Colour colour, float radius, Point<float> offset)
{
    const auto scale = pixelsPerUnitOf (g);
    const auto layer = blurredLayer (scale, w, h, path.getBounds() + offset, radius, [&] (Graphics& lg)
    {
        lg.setColour (colour);
        lg.fillPath (path, AffineTransform::translation (offset));
    });
    drawLayer (g, layer, scale);
}

void drawInnerShadow (Graphics& g, const Path& path, int w, int h, Colour colour, float radius, Point<float> offset)
{
    const auto scale = pixelsPerUnitOf (g);
    const auto layer = blurredLayer (scale, w, h, path.getBounds() + offset, radius, [&] (Graphics& lg)
    {
        Path outside;
        outside.addRectangle (-100.0f, -100.0f, (float) w + 200.0f, (float) h + 200.0f);
        outside.setUsingNonZeroWinding (false);
        outside.addPath (path);
        lg.setColour (colour);
        lg.fillPath (outside, AffineTransform::translation (offset));
    });

    Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (path);
    drawLayer (g, layer, scale);
}

void shade (Image& image, const std::function<float (float, float)>& delta, float pixelsPerUnit)
{
    const Image::BitmapData data (image, Image::BitmapData::readWrite);
    const auto hasAlpha = image.getFormat() == Image::ARGB;

    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
        {
            auto* p = data.getPixelPointer (x, y);
            const auto alpha = hasAlpha ? (float) reinterpret_cast<PixelARGB*> (p)->getAlpha() : 255.0f;
            if (alpha <= 0.0f)
                continue;

            const auto d = delta (((float) x + 0.5f) / pixelsPerUnit, ((float) y + 0.5f) / pixelsPerUnit) * alpha;
            // Channel order of PixelARGB and PixelRGB both keep alpha (if any) outside 0..2.
            for (int c = 0; c < 3; ++c)
            {
                const int index = hasAlpha ? (c == 0 ? (int) PixelARGB::indexR : c == 1 ? (int) PixelARGB::indexG : (int) PixelARGB::indexB)
                                           : (c == 0 ? (int) PixelRGB::indexR : c == 1 ? (int) PixelRGB::indexG : (int) PixelRGB::indexB);
                p[index] = (uint8) jlimit (0, (int) alpha, roundToInt ((float) p[index] + d));
            }
        }
}

std::function<float (float, float)> brushedField (int w, int h, int seed, float strength, int streakLength)
{
    Random random (seed);
    auto rows = std::make_shared<std::vector<float>> ((size_t) h);
    for (auto& r : *rows)
        r = random.nextFloat() * 2.0f - 1.0f;

    // A grain that varies slowly along x: a few random streak segments per row, smoothed.
    auto grain = std::make_shared<std::vector<float>> ((size_t) (w * h));
    for (int y = 0; y < h; ++y)
    {
        auto value = 0.0f;
        for (int x = 0; x < w; ++x)
        {
            if (random.nextInt (streakLength) == 0)
                value = random.nextFloat() * 2.0f - 1.0f;
            (*grain)[(size_t) (y * w + x)] = value;
        }
    }

    return [rows, grain, w, h, strength] (float x, float y)
    {
        const auto ix = jlimit (0, w - 1, (int) x);
        const auto iy = jlimit (0, h - 1, (int) y);
        return strength * (0.65f * (*rows)[(size_t) iy] + 0.35f * (*grain)[(size_t) (iy * w + ix)]);
    };
}

std::function<float (float, float)> spunField (Point<float> centre, float maxRadius, int seed, float strength, float sheen,
                                               float pixelsPerUnit)
{
    // Ring brightness by radius, two rings per pixel, lightly smoothed and interpolated:
    // finer random rings alias into moire when sampled on the pixel grid.
    Random random (seed);
    const float binsPerUnit = 2.0f * pixelsPerUnit;
    const auto bins = (int) (maxRadius * binsPerUnit) + 4;
    std::vector<float> raw ((size_t) bins);
    for (auto& r : raw)
        r = random.nextFloat() * 2.0f - 1.0f;

    auto rings = std::make_shared<std::vector<float>> ((size_t) bins);
    auto slow = 0.0f;
    for (int i = 0; i < bins; ++i)
    {
        // The slow drift keeps its length in design units at every resolution.
        if (random.nextInt (roundToInt (12.0f * pixelsPerUnit)) == 0)
            slow = random.nextFloat() * 2.0f - 1.0f;
        const auto a = raw[(size_t) jmax (0, i - 1)], b = raw[(size_t) i], c = raw[(size_t) jmin (bins - 1, i + 1)];
        (*rings)[(size_t) i] = 0.6f * (0.25f * a + 0.5f * b + 0.25f * c) + 0.4f * slow;
    }

    return [rings, bins, centre, strength, sheen, binsPerUnit] (float x, float y)
    {
        const auto dx = x - centre.x;
        const auto dy = y - centre.y;
        const auto position = std::sqrt (dx * dx + dy * dy) * binsPerUnit;
        const auto i = jlimit (0, bins - 2, (int) position);
        const auto f = jlimit (0.0f, 1.0f, position - (float) i);
        const auto ring = (*rings)[(size_t) i] * (1.0f - f) + (*rings)[(size_t) i + 1] * f;
        const auto angle = std::atan2 (dy, dx);
        // Spun metal catches the light in two opposite lobes.
        const auto lobe = std::pow (std::abs (std::cos (angle + MathConstants<float>::pi * 0.25f)), 3.0f);
        return strength * ring + sheen * (lobe - 0.35f);
    };
}

Image rotateQuarterAnticlockwise (const Image& source)
{
    auto result = blank (source.getHeight(), source.getWidth(), source.hasAlphaChannel());
    const Image::BitmapData src (source, Image::BitmapData::readOnly);
    const Image::BitmapData dst (result, Image::BitmapData::writeOnly);

    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x)
            std::memcpy (dst.getPixelPointer (x, y), src.getPixelPointer (src.width - 1 - y, x), (size_t) src.pixelStride);

    return result;
}

Image crop (const Image& source, Rectangle<int> area)
{
    auto result = blank (area.getWidth(), area.getHeight(), source.hasAlphaChannel());
    const Image::BitmapData src (source, Image::BitmapData::readOnly);
    const Image::BitmapData dst (result, Image::BitmapData::writeOnly);

    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x)
            std::memcpy (dst.getPixelPointer (x, y), src.getPixelPointer (area.getX() + x, area.getY() + y), (size_t) src.pixelStride);

    return result;
}

Font regularFont (float height) { return qm::UIKit::Fonts::regular.withHeight (height); }
Font semiBoldFont (float height) { return qm::UIKit::Fonts::semiBold.withHeight (height); }
Font boldFont (float height) { return qm::UIKit::Fonts::bold.withHeight (height); }

Colour amber (float saturation, float brightness)
{
    return Colour::fromHSV (37.0f / 360.0f, saturation, brightness, 1.0f);
}

MemoryBlock encodePng (const Image& image)
{
    MemoryBlock block;
    {
        MemoryOutputStream out (block, false);
        PNGImageFormat().writeImageToStream (image, out);
    }
    return block;
}
} // namespace artwork
