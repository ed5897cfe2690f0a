#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** Small raster helpers the artwork is drawn with, on top of JUCE's software renderer. All
    randomness comes from seeded juce::Random objects, so the output is reproducible. */
namespace artwork
{
using namespace juce;

/** A cleared software image (ARGB, or RGB without alpha). */
Image blank (int w, int h, bool withAlpha = true);

/** A cleared image for w x h design units drawn at `scale` pixels per unit (1 or 2). */
Image blankAt (float scale, int w, int h, bool withAlpha = true);

/** Lets g draw in design units on an image made by blankAt at the same scale. */
void useDesignUnits (Graphics& g, float scale);

/** Gaussian-like blur: three box passes per axis on the premultiplied channels. */
void blur (Image& image, float radius);

/** The half width of each of blur's box passes for a radius (0: no blur). */
int blurBoxWidth (float radius);

/** Draws a blurred copy of a filled path: drop shadows, glows. Sizes, radius and offset are
    in design units (w x h the image's); the blur is made at g's own pixels per unit. */
void drawSoftPath (Graphics& g, const Path& path, int w, int h, Colour colour, float radius,
                   Point<float> offset = {});

/** A dark inner shadow along the inside of a closed path, offset towards the light; in
    design units, as drawSoftPath. */
void drawInnerShadow (Graphics& g, const Path& path, int w, int h, Colour colour, float radius,
                      Point<float> offset);

/** Adds a signed brightness field to the pixels under a mask path (premultiplied-safe):
    each pixel gains delta (x, y) * 255 on red, green and blue, scaled by its alpha. The field
    is given the pixel's centre in design units of an image made at pixelsPerUnit. */
void shade (Image& image, const std::function<float (float x, float y)>& delta, float pixelsPerUnit = 1.0f);

/** Horizontal brushing streaks on a w x h pixel grid: per-row offsets plus a grain along x
    that holds a value for streakLength pixels on average. */
std::function<float (float, float)> brushedField (int w, int h, int seed, float strength, int streakLength = 60);

/** Concentric (spun) brushing around a centre, plus a two-lobed sheen from the top left; in
    design units, for an image made at pixelsPerUnit. */
std::function<float (float, float)> spunField (Point<float> centre, float maxRadius, int seed,
                                               float strength, float sheen, float pixelsPerUnit = 1.0f);

/** A copy turned a quarter turn anticlockwise (the top edge becomes the left edge). */
Image rotateQuarterAnticlockwise (const Image& source);

/** A copy of a rectangle of an image. */
Image crop (const Image& source, Rectangle<int> area);

/** The kit's faces, loaded from the installed TrueType files the plug-in embeds. */
Font regularFont (float height);
Font semiBoldFont (float height);
Font boldFont (float height);

/** Amber of the kit's lights (hue 37 degrees). */
Colour amber (float saturation = 0.9f, float brightness = 1.0f);

MemoryBlock encodePng (const Image& image);
} // namespace artwork
