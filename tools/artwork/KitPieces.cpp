/*
 * Draws the widget kit's images with juce::Graphics: plastic and metal knobs, lamps, the switch
 * slot and ball, the fader and the buffer lock buttons. Each image is returned as a Piece that
 * pairs a path under uikit/ or 2x/uikit/ with the image. makeKitPieces builds the 1x set, and
 * makeKitPiecesAt2x redraws part of it at scale 2; those drawing functions pass their scale to
 * blankAt and useDesignUnits and keep drawing in design units. Pieces that must join seamlessly
 * are cut from one larger drawing: the switch ends and middles, and the slider caps and track. The
 * plastic knob grain uses fixed seeds, so each run draws it the same way.
 */
#include "Pieces.h"

#include <cmath>

namespace artwork
{
namespace
{
Path circle (float cx, float cy, float r)
{
    Path p;
    p.addEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    return p;
}

// The path is switched to even-odd filling before the inner circle is added, so the inner circle
// becomes a hole. Filling the path then paints only the band between the inner and outer radii.
Path ring (float cx, float cy, float outer, float inner)
{
    auto p = circle (cx, cy, outer);
    p.setUsingNonZeroWinding (false);
    p.addPath (circle (cx, cy, inner));
    return p;
}

/** A rectangle of design units in the pixels of an image made at scale. */
Rectangle<int> pixels (float scale, Rectangle<int> units)
{
    return (units.toFloat() * scale).toNearestInt();
}

void fillVertical (Graphics& g, const Path& p, Colour top, Colour bottom, float y0, float y1)
{
    // Both gradient points sit at x = 0, so the colour depends only on y. It runs from top at y0
    // to bottom at y1, and the colour is held beyond those rows.
    g.setGradientFill (ColourGradient (top, 0.0f, y0, bottom, 0.0f, y1, false));
    g.fillPath (p);
}

/** A soft round glow: a blurred disc under a radial falloff. */
void drawGlow (Graphics& g, float cx, float cy, float radius, Colour colour, float strength)
{
    // Radial gradient (last argument true) from the centre out to radius: full strength at the
    // centre, 55 % of it a quarter of the way out, 18 % at 0.55 and transparent at the edge.
    ColourGradient grad (colour.withAlpha (strength), cx, cy, colour.withAlpha (0.0f), cx + radius, cy, true);
    grad.addColour (0.25, colour.withAlpha (strength * 0.55f));
    grad.addColour (0.55, colour.withAlpha (strength * 0.18f));
    g.setGradientFill (grad);
    g.fillEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius);
}

/** A glowing lamp: glow, saturated body, paler hot centre and a small specular spot. */
void drawLamp (Graphics& g, float cx, float cy, float r, float glowRadius, float hue, float glow)
{
    // The hue is a fraction of a full turn; callers pass 37/360 or 30/360. The body is a radial
    // gradient that starts pale just above the middle, passes through base at 0.55 and ends deeper
    // and darker at the rim. The white ellipse above and left of centre is the specular spot.
    const auto base = Colour::fromHSV (hue, 0.92f, 1.0f, 1.0f);
    drawGlow (g, cx, cy, glowRadius, base, glow);

    ColourGradient body (Colour::fromHSV (hue, 0.35f, 1.0f, 1.0f), cx, cy - r * 0.15f,
                         Colour::fromHSV (hue, 1.0f, 0.85f, 1.0f), cx + r, cy, true);
    body.addColour (0.55, base);
    g.setGradientFill (body);
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);

    g.setColour (Colours::white.withAlpha (0.55f));
    g.fillEllipse (cx - r * 0.45f, cy - r * 0.6f, r * 0.5f, r * 0.35f);
}

/** An unlit lamp: a dark glass dome in a black bezel. */
void drawUnlitLamp (Graphics& g, float cx, float cy, float r, float bezel)
{
    // The black disc is bezel wider than the dome drawn over it, so only a ring of width bezel
    // stays visible.
    g.setColour (Colours::black.withAlpha (0.85f));
    g.fillPath (circle (cx, cy, r + bezel));

    ColourGradient dome (Colour (0xff4a4540), cx - r * 0.3f, cy - r * 0.4f, Colour (0xff0e0d0c), cx + r * 0.6f, cy + r * 0.9f, true);
    g.setGradientFill (dome);
    g.fillPath (circle (cx, cy, r));

    g.setColour (Colours::white.withAlpha (0.22f));
    g.fillEllipse (cx - r * 0.5f, cy - r * 0.65f, r * 0.55f, r * 0.35f);
}

//==============================================================================
Image light (bool on)
{
    // An 81 px square whose centre, 40.5, is the exact middle of the pixel grid, so the lamp lands
    // evenly on the pixels. The lit glow radius of 38 nearly reaches the 40.5 half-width.
    constexpr int size = 81;
    constexpr float c = 40.5f;
    auto image = blank (size, size);
    Graphics g (image);

    if (on)
        drawLamp (g, c, c, 9.0f, 38.0f, 37.0f / 360.0f, 0.75f);
    else
        drawUnlitLamp (g, c, c, 8.5f, 1.8f);

    return image;
}

Image limiterLed (bool on)
{
    constexpr int size = 81;
    constexpr float c = 40.5f;
    auto image = blank (size, size);
    Graphics g (image);

    if (on)
    {
        drawLamp (g, c, c, 14.0f, 40.0f, 30.0f / 360.0f, 0.9f);
    }
    else
    {
        // The unlit state first lays a half-black disc 4 units wider than the 13 unit dome and 1
        // unit lower, as a shadow beneath the bezel.
        g.setColour (Colours::black.withAlpha (0.5f));
        g.fillPath (circle (c, c + 1.0f, 17.0f));
        drawUnlitLamp (g, c, c, 13.0f, 2.5f);
    }

    return image;
}

//==============================================================================
/** Knurled grooves round the edge of a knob skirt. */
void drawKnurl (Graphics& g, float cx, float cy, float inner, float outer, int count, Colour dark, Colour light)
{
    for (int i = 0; i < count; ++i)
    {
        const auto a = MathConstants<float>::twoPi * (float) i / (float) count;
        const auto dx = std::sin (a);
        const auto dy = -std::cos (a);
        g.setColour (dark);
        g.drawLine (cx + dx * inner, cy + dy * inner, cx + dx * outer, cy + dy * outer, 1.6f);
        const auto a2 = a + MathConstants<float>::twoPi * 0.3f / (float) count;
        g.setColour (light);
        g.drawLine (cx + std::sin (a2) * inner, cy - std::cos (a2) * inner,
                    cx + std::sin (a2) * outer, cy - std::cos (a2) * outer, 0.8f);
    }
}

/** A plastic knob seen from above: skirt with knurled edge and a raised inner cap. */
Image plasticKnob (int size, float bodyRadius, float capRadius, bool lightBody, int seed)
{
    auto image = blank (size, size);
    const auto c = (float) size * 0.5f;
    // Every blur, offset and stroke width below is multiplied by k. The small knob (bodyRadius 88)
    // has k = 1; the big knob's 155 gives k ≈ 1.76, so its first shadow blurs by about 19.4
    // instead of 11.
    const auto k = bodyRadius / 88.0f; // proportions were set on the small knob
    {
        // The Graphics lives only inside this block, so all drawing is finished before shade works
        // on the image's pixels below.
        Graphics g (image);
        drawSoftPath (g, circle (c, c, bodyRadius + 2.0f * k), size, size, Colours::black.withAlpha (0.85f), 11.0f * k, { 0.0f, 7.0f * k });

        const auto skirtTop = lightBody ? Colour (0xffe6e6e4) : Colour (0xff3b3c40);
        const auto skirtBottom = lightBody ? Colour (0xff8e8f91) : Colour (0xff101113);
        fillVertical (g, circle (c, c, bodyRadius), skirtTop, skirtBottom, c - bodyRadius, c + bodyRadius);

        drawKnurl (g, c, c, bodyRadius * 0.86f, bodyRadius - 0.5f, 72,
                   Colours::black.withAlpha (lightBody ? 0.18f : 0.45f), Colours::white.withAlpha (lightBody ? 0.35f : 0.07f));

        // Rim light along the upper edge, shade along the lower.
        g.setGradientFill (ColourGradient (Colours::white.withAlpha (lightBody ? 0.6f : 0.22f), 0.0f, c - bodyRadius,
                                           Colours::white.withAlpha (0.0f), 0.0f, c, false));
        g.strokePath (circle (c, c, bodyRadius - 0.75f), PathStrokeType (1.5f * k));

        drawSoftPath (g, circle (c, c, capRadius), size, size, Colours::black.withAlpha (0.7f), 6.0f * k, { 0.0f, 4.0f * k });

        const auto capTop = lightBody ? Colour (0xfff4f4f2) : Colour (0xff34353a);
        const auto capBottom = lightBody ? Colour (0xffb9babb) : Colour (0xff1a1b1e);
        fillVertical (g, circle (c, c, capRadius), capTop, capBottom, c - capRadius, c + capRadius);

        // A slightly dished face: darker towards the upper centre.
        ColourGradient dish (Colours::black.withAlpha (lightBody ? 0.06f : 0.12f), c, c - capRadius * 0.3f,
                             Colours::transparentBlack, c + capRadius * 0.9f, c, true);
        g.setGradientFill (dish);
        g.fillPath (circle (c, c, capRadius * 0.92f));

        g.setGradientFill (ColourGradient (Colours::white.withAlpha (lightBody ? 0.9f : 0.3f), 0.0f, c - capRadius,
                                           Colours::white.withAlpha (0.0f), 0.0f, c + capRadius * 0.2f, false));
        g.strokePath (circle (c, c, capRadius - 0.8f), PathStrokeType (1.6f * k));
        g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.0f), 0.0f, c,
                                           Colours::black.withAlpha (0.5f), 0.0f, c + capRadius, false));
        g.strokePath (circle (c, c, capRadius - 0.8f), PathStrokeType (1.4f * k));
    }

    // A fine matte grain on the plastic.
    Random random (seed);
    // The fixed seed makes the grain the same on every run, and each knob variant has a seed of
    // its own. The offsets span ±0.005 on the light body and ±0.007 on the dark one.
    shade (image, [&random, lightBody] (float, float) { return (random.nextFloat() - 0.5f) * (lightBody ? 0.010f : 0.014f); });
    return image;
}

/** A mark that turns with the value: an amber glowing dot (or slot) on the vertical axis. */
Image pointerDot (int size, float distanceFromCentre, float radius, float glowRadius, float scale = 1.0f)
{
    auto image = blankAt (scale, size, size);
    Graphics g (image);
    useDesignUnits (g, scale);
    const auto c = (float) size * 0.5f;
    // The lamp sits distanceFromCentre above the centre of a square image. Turning the whole image
    // about its centre therefore swings the dot round the knob.
    drawLamp (g, c, c - distanceFromCentre, radius, glowRadius, 37.0f / 360.0f, 0.7f);
    return image;
}

Image markerSlot()
{
    constexpr int size = 405;
    const auto c = (float) size * 0.5f;
    auto image = blank (size, size);
    Graphics g (image);

    Path slot;
    // An 11 × 36 slot from c − 106 to c − 70, centred at c − 88. Its 5.5 corner radius, half its
    // width, rounds both ends fully.
    slot.addRoundedRectangle (c - 5.5f, c - 106.0f, 11.0f, 36.0f, 5.5f);

    // A dark groove under the light, then the glow and the lit slot.
    g.setColour (Colours::black.withAlpha (0.8f));
    // The groove is the same slot scaled 1.25 × 1.06 about the slot's own centre (c, c − 88), so
    // it shows as a dark border all round the lit slot.
    g.fillPath (slot, AffineTransform::scale (1.25f, 1.06f, c, c - 88.0f));
    drawSoftPath (g, slot, size, size, amber(), 9.0f);
    drawSoftPath (g, slot, size, size, amber (0.9f, 1.0f).withAlpha (0.8f), 3.0f);

    ColourGradient body (amber (0.3f, 1.0f), c, c - 88.0f, amber (1.0f, 0.9f), c + 6.0f, c - 88.0f, true);
    g.setGradientFill (body);
    g.fillPath (slot);
    return image;
}

//==============================================================================
Image metalBase (float scale)
{
    constexpr int size = 370;
    const auto c = 185.0f;
    auto image = blankAt (scale, size, size);
    {
        Graphics g (image);
        useDesignUnits (g, scale);
        // Layers from the bottom up: drop shadow, dark rim of radius 130 with a faint highlight
        // stroke, then the lighter metal face of radius 121.
        drawSoftPath (g, circle (c, c, 131.0f), size, size, Colours::black.withAlpha (0.9f), 14.0f, { 0.0f, 9.0f });
        fillVertical (g, circle (c, c, 130.0f), Colour (0xff2c2d30), Colour (0xff0a0a0b), c - 130.0f, c + 130.0f);
        g.setColour (Colours::white.withAlpha (0.16f));
        g.strokePath (circle (c, c, 129.2f), PathStrokeType (1.2f));

        fillVertical (g, circle (c, c, 121.0f), Colour (0xff9fa2a6), Colour (0xff6b6e72), c - 121.0f, c + 121.0f);
    }

    auto metal = spunField ({ c, c }, 125.0f, 7101, 0.035f, 0.10f, scale);
    // The lambda returns the spun field only inside radius 121 and 0 beyond it, so the rim is left
    // out of the grain.
    shade (image, [metal, c] (float x, float y)
    {
        const auto r = std::hypot (x - c, y - c);
        return r < 121.0f ? metal (x, y) : 0.0f;
    }, scale);

    // A fresh Graphics is made because the first one was closed before shade ran.
    Graphics g (image);
    useDesignUnits (g, scale);
    // The rim throws a little shadow onto the metal face.
    drawInnerShadow (g, circle (c, c, 121.0f), size, size, Colours::black.withAlpha (0.8f), 5.0f, { 0.0f, 3.0f });
    return image;
}

Image metalCap (float scale)
{
    constexpr int size = 370;
    const auto c = 185.0f;
    const auto r = 107.0f;
    auto image = blankAt (scale, size, size);
    {
        Graphics g (image);
        useDesignUnits (g, scale);
        // Centred ambient shadow only: the cap turns, so nothing here may lean one way.
        drawSoftPath (g, circle (c, c, r + 3.0f), size, size, Colours::black.withAlpha (0.75f), 7.0f);
        g.setColour (Colour (0xff9c9fa3));
        g.fillPath (circle (c, c, r));
    }

    auto metal = spunField ({ c, c }, r, 7202, 0.05f, 0.0f, scale);
    shade (image, [metal, c, r] (float x, float y)
    {
        const auto d = std::hypot (x - c, y - c);
        // Besides the grain, the face darkens linearly towards the edge: by 0 at the centre, 0.025
        // halfway out and 0.05 at the rim.
        return d < r ? metal (x, y) - 0.05f * (d / r) : 0.0f;
    }, scale);

    Graphics g (image);
    useDesignUnits (g, scale);
    // Grip notches round the edge, and a machined chamfer.
    for (int i = 0; i < 48; ++i)
    {
        // 48 notches at 7.5 degree steps. Each is a 3.2 × 9 rounded bar starting just outside the
        // rim and reaching inward, rotated about the centre.
        const auto a = MathConstants<float>::twoPi * (float) i / 48.0f;
        Path notch;
        notch.addRoundedRectangle (c - 1.6f, c - r - 0.5f, 3.2f, 9.0f, 1.4f);
        g.setColour (Colours::black.withAlpha (0.3f));
        g.fillPath (notch, AffineTransform::rotation (a, c, c));
    }
    // A dark stroke just inside the edge. The light ring at r − 11 with a dark one 1.2 further in
    // reads as the chamfer.
    g.setColour (Colours::black.withAlpha (0.35f));
    g.strokePath (circle (c, c, r - 0.6f), PathStrokeType (1.2f));
    g.setColour (Colours::white.withAlpha (0.25f));
    g.strokePath (circle (c, c, r - 11.0f), PathStrokeType (1.0f));
    g.setColour (Colours::black.withAlpha (0.18f));
    g.strokePath (circle (c, c, r - 12.2f), PathStrokeType (1.0f));
    return image;
}

//==============================================================================
/** A machined slot for the switch ball, 95 wide, straight section uniform along its length. */
Image slotStrip (int length, float scale)
{
    auto image = blankAt (scale, 95, length);
    Graphics g (image);
    useDesignUnits (g, scale);
    // The groove is inset 12 from the sides and 4 from the ends, and is 71 wide. Its 35.5 corner
    // radius is half that width, so the ends are semicircles; the outer lip grows it by 2.5 with
    // radius 38.
    const Rectangle<float> groove (12.0f, 4.0f, 71.0f, (float) length - 8.0f);

    Path outer;
    outer.addRoundedRectangle (groove.expanded (2.5f), 38.0f);
    // Shaded across only (shadowed left rim, lit right rim), so the straight part is uniform.
    g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.6f), 9.5f, 0.0f,
                                       Colours::white.withAlpha (0.16f), 85.5f, 0.0f, false));
    g.fillPath (outer);

    Path slot;
    slot.addRoundedRectangle (groove, 35.5f);
    g.setColour (Colour (0xff09090a));
    g.fillPath (slot);

    // Cross-section shading only (left-right), so the straight part stays uniform.
    ColourGradient across (Colours::black.withAlpha (0.5f), 12.0f, 0.0f, Colours::black.withAlpha (0.5f), 83.0f, 0.0f, false);
    across.addColour (0.5, Colour (0xff1c1c1e).withAlpha (0.6f));
    g.setGradientFill (across);
    g.fillPath (slot);

    g.setColour (Colours::white.withAlpha (0.07f));
    g.strokePath (slot, PathStrokeType (1.0f), AffineTransform::translation (0.0f, 0.0f));
    return image;
}

std::vector<Piece> switchSlots (const String& folder, float scale)
{
    // The straight middle must repeat seamlessly: take it from a long strip well away from
    // the rounded ends, and the ends from a strip of their own.
    const auto ends = slotStrip (154, scale);
    const auto longStrip = slotStrip (400, scale);
    const auto top = crop (ends, pixels (scale, { 0, 0, 95, 39 }));
    const auto bottom = crop (ends, pixels (scale, { 0, 115, 95, 39 }));
    const auto middle = crop (longStrip, pixels (scale, { 0, 162, 95, 76 }));

    // Each horizontal piece is its vertical counterpart turned a quarter anticlockwise, so top
    // becomes left and bottom becomes right.
    return { { folder + "switch_v_top.png", top },
             { folder + "switch_v_middle.png", middle },
             { folder + "switch_v_bottom.png", bottom },
             { folder + "switch_h_left.png", rotateQuarterAnticlockwise (top) },
             { folder + "switch_h_middle.png", rotateQuarterAnticlockwise (middle) },
             { folder + "switch_h_right.png", rotateQuarterAnticlockwise (bottom) } };
}

Image ball (float scale)
{
    auto image = blankAt (scale, 95, 95);
    Graphics g (image);
    useDesignUnits (g, scale);
    const auto cx = 45.0f;
    const auto cy = 46.5f;
    const auto r = 32.5f;

    // The ball is centred at (45, 46.5), just off the middle of its 95 square. Its shadow is
    // offset 1.5 right and 4 down to match the light from the upper left.
    drawSoftPath (g, circle (cx, cy, r), 95, 95, Colours::black.withAlpha (0.9f), 5.0f, { 1.5f, 4.0f });

    ColourGradient sphere (Colour (0xfff7f7f7), cx - r * 0.35f, cy - r * 0.45f, Colour (0xff2d2e30), cx + r * 0.85f, cy + r * 0.9f, true);
    sphere.addColour (0.35, Colour (0xffb9bbbe));
    sphere.addColour (0.7, Colour (0xff5d5f62));
    g.setGradientFill (sphere);
    g.fillPath (circle (cx, cy, r));

    // A reflected horizon below the middle and a cool rim from below.
    Graphics::ScopedSaveState save (g);
    // Clipping to the sphere keeps the horizon band's rectangle and the rim light inside the ball.
    // The clip holds until save restores the state when the function returns.
    g.reduceClipRegion (circle (cx, cy, r));
    g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.0f), 0.0f, cy + r * 0.05f,
                                       Colours::black.withAlpha (0.35f), 0.0f, cy + r * 0.3f, false));
    g.fillRect (cx - r, cy + r * 0.05f, 2.0f * r, r);
    g.setGradientFill (ColourGradient (Colour (0xff9aa4ae).withAlpha (0.0f), 0.0f, cy + r * 0.5f,
                                       Colour (0xff9aa4ae).withAlpha (0.45f), 0.0f, cy + r, false));
    g.fillPath (ring (cx, cy, r, r - 5.0f));
    g.setColour (Colours::white.withAlpha (0.85f));
    g.fillEllipse (cx - r * 0.52f, cy - r * 0.62f, r * 0.42f, r * 0.26f);
    return image;
}

//==============================================================================
Image grooveStrip (float scale)
{
    auto image = blankAt (scale, 220, 16);
    Graphics g (image);
    useDesignUnits (g, scale);
    Path groove;
    groove.addRoundedRectangle (4.0f, 4.0f, 212.0f, 8.0f, 4.0f);
    Path lip;
    // The lip is a little larger than the groove and shades from dark at its top to light at its
    // bottom, so it shows as a rim around the groove.
    lip.addRoundedRectangle (3.0f, 3.0f, 214.0f, 10.5f, 5.0f);
    g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.6f), 0.0f, 3.0f, Colours::white.withAlpha (0.14f), 0.0f, 13.5f, false));
    g.fillPath (lip);
    g.setGradientFill (ColourGradient (Colour (0xff030303), 0.0f, 4.0f, Colour (0xff1d1d1f), 0.0f, 12.0f, false));
    g.fillPath (groove);
    return image;
}

std::vector<Piece> sliderPieces (const String& folder, float scale)
{
    const auto strip = grooveStrip (scale);
    // Cuts a single pixel column from the middle of the strip, x = 110 × scale, far from the
    // rounded ends. Drawing it at every pixel of the track's width gives a track that is uniform
    // along its length.
    const auto column = crop (strip, { roundToInt (110 * scale), 0, 1, strip.getHeight() });
    auto track = blankAt (scale, 188, 16);
    {
        // This Graphics is left in pixels, not design units, because both the column and the loop
        // count pixels.
        Graphics g (track);
        for (int x = 0; x < track.getWidth(); ++x)
            g.drawImageAt (column, x, 0);
    }

    auto thumb = blankAt (scale, 83, 53);
    {
        Graphics g (thumb);
        useDesignUnits (g, scale);
        Path body;
        body.addRoundedRectangle (5.0f, 3.0f, 73.0f, 45.0f, 5.0f);
        drawSoftPath (g, body, 83, 53, Colours::black.withAlpha (0.9f), 3.5f, { 0.0f, 2.5f });

        ColourGradient metal (Colour (0xff8d9094), 5.0f, 0.0f, Colour (0xff8d9094), 78.0f, 0.0f, false);
        metal.addColour (0.25, Colour (0xffc9ccd0));
        metal.addColour (0.5, Colour (0xffa3a6aa));
        metal.addColour (0.75, Colour (0xffc2c5c9));
        g.setGradientFill (metal);
        g.fillPath (body);

        // Ribs across the cap, leaving a flat centre band for the index line.
        for (int i = 0; i < 12; ++i)
        {
            // Ribs fall every 5.5 units from x = 11.5. Skipping i = 5 and 6 (x = 39 and 44.5)
            // leaves the flat band where the index line is drawn at 40–43.
            if (i == 5 || i == 6)
                continue;
            const auto x = 11.5f + (float) i * 5.5f;
            g.setColour (Colours::black.withAlpha (0.32f));
            g.fillRect (x, 7.0f, 1.6f, 37.0f);
            g.setColour (Colours::white.withAlpha (0.4f));
            g.fillRect (x + 1.6f, 7.0f, 1.0f, 37.0f);
        }

        g.setColour (Colour (0xff202022));
        g.fillRect (40.0f, 5.0f, 3.0f, 41.0f);
        g.setColour (Colours::white.withAlpha (0.9f));
        g.fillRect (40.5f, 6.0f, 2.0f, 39.0f);

        g.setGradientFill (ColourGradient (Colours::white.withAlpha (0.55f), 0.0f, 3.0f, Colours::white.withAlpha (0.0f), 0.0f, 10.0f, false));
        g.strokePath (body, PathStrokeType (1.0f));
        g.setColour (Colours::black.withAlpha (0.45f));
        g.drawRoundedRectangle (5.0f, 3.0f, 73.0f, 45.0f, 5.0f, 0.8f);
    }

    // The end caps are the first and last 16 units of the same groove strip the track comes from,
    // so caps and track match in shading.
    return { { folder + "slider_left.png", crop (strip, pixels (scale, { 0, 0, 16, 16 })) },
             { folder + "slider_track.png", track },
             { folder + "slider_right.png", crop (strip, pixels (scale, { 204, 0, 16, 16 })) },
             { folder + "slider_thumb.png", thumb } };
}

//==============================================================================
Image bufferLockButton (bool selected, bool pressed, float scale)
{
    auto image = blankAt (scale, 69, 69);
    Graphics g (image);
    useDesignUnits (g, scale);
    const auto c = 34.5f;

    // The well the button sits in.
    g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.75f), 0.0f, c - 30.0f, Colours::white.withAlpha (0.12f), 0.0f, c + 30.0f, false));
    g.fillPath (circle (c, c, 30.0f));
    g.setColour (Colour (0xff070708));
    g.fillPath (circle (c, c, 28.5f));

    if (selected)
    {
        const auto green = Colour (0xff0cca23);
        // A selected button gets a soft green glow on the band from 23.5 to 28 and a brighter ring
        // stroked at 26, inside the well's dark 28.5 disc.
        drawSoftPath (g, ring (c, c, 28.0f, 23.5f), 69, 69, green.withAlpha (0.9f), 3.0f);
        g.setColour (green.brighter (0.3f));
        g.strokePath (circle (c, c, 26.0f), PathStrokeType (2.2f));
    }

    const auto r = 22.0f;
    // Pressed moves the face 1 unit down, shrinks its shadow's blur and offset, and darkens its
    // colours, so the button looks pushed into the well.
    const auto cy = c + (pressed ? 1.0f : 0.0f);
    drawSoftPath (g, circle (c, cy, r), 69, 69, Colours::black.withAlpha (0.9f), pressed ? 1.5f : 3.0f, { 0.0f, pressed ? 0.5f : 2.0f });

    const auto top = pressed ? Colour (0xff2f3033) : Colour (0xff505256);
    const auto bottom = pressed ? Colour (0xff151517) : Colour (0xff232427);
    fillVertical (g, circle (c, cy, r), top, bottom, cy - r, cy + r);

    // Slightly concave face: light from the top on the lower rim.
    ColourGradient face (pressed ? Colour (0xff1c1d1f) : Colour (0xff2a2b2e), c, cy - r * 0.6f,
                         pressed ? Colour (0xff262729) : Colour (0xff3d3f42), c, cy + r * 0.7f, false);
    g.setGradientFill (face);
    g.fillPath (circle (c, cy, r - 3.0f));

    g.setGradientFill (ColourGradient (Colours::white.withAlpha (pressed ? 0.12f : 0.3f), 0.0f, cy - r,
                                       Colours::white.withAlpha (0.0f), 0.0f, cy, false));
    g.strokePath (circle (c, cy, r - 0.6f), PathStrokeType (1.2f));
    return image;
}

// Takes the add callable so that the 1x and 2x sets name the four state combinations the same way
// under their own folders.
template <typename Add>
void addBufferLockButtons (Add&& add, const String& folder, float scale)
{
    add (folder + "buffer_lock_normal.png", bufferLockButton (false, false, scale));
    add (folder + "buffer_lock_selected.png", bufferLockButton (true, false, scale));
    add (folder + "buffer_lock_pressed.png", bufferLockButton (false, true, scale));
    add (folder + "buffer_lock_selected_pressed.png", bufferLockButton (true, true, scale));
}
} // namespace

std::vector<Piece> makeKitPieces()
{
    std::vector<Piece> pieces;
    // Pieces go into the vector in the order they are added here. ArtworkMain writes them and lays
    // them out on the contact sheet in that order.
    auto add = [&pieces] (const String& path, const Image& image) { pieces.push_back ({ path, image }); };

    add ("uikit/knob_small_pointer.png", pointerDot (361, 56.0f, 6.5f, 18.0f));
    add ("uikit/knob_small_dark.png", plasticKnob (361, 88.0f, 64.0f, false, 1101));
    add ("uikit/knob_small_light.png", plasticKnob (361, 88.0f, 64.0f, true, 1102));
    add ("uikit/knob_big_dark.png", plasticKnob (800, 155.0f, 112.0f, false, 1201));
    add ("uikit/knob_big_light.png", plasticKnob (800, 155.0f, 112.0f, true, 1202));
    add ("uikit/knob_big_marker.png", markerSlot());
    add ("uikit/knob_metal_base.png", metalBase (1.0f));
    add ("uikit/knob_metal_cap.png", metalCap (1.0f));
    add ("uikit/knob_metal_indicator.png", pointerDot (370, 86.0f, 6.0f, 16.0f));
    add ("uikit/light_on.png", light (true));
    add ("uikit/light_off.png", light (false));

    for (auto& p : switchSlots ("uikit/", 1.0f))
        pieces.push_back (p);
    add ("uikit/switch_ball.png", ball (1.0f));

    for (auto& p : sliderPieces ("uikit/", 1.0f))
        pieces.push_back (p);

    addBufferLockButtons (add, "uikit/", 1.0f);
    add ("uikit/limiter_off.png", limiterLed (false));
    add ("uikit/limiter_on.png", limiterLed (true));
    return pieces;
}

std::vector<Piece> makeKitPiecesAt2x()
{
    // The pieces the editor can draw larger than their own pixels on a screen with two
    // physical pixels per design unit: the metal knobs (255 units from 370 pixels), the
    // delay multiplier's switch (50 units across from 95), the fader (50 units high from 53)
    // and the buffer lock buttons (66 from 69). The other knobs and the lights are drawn
    // at most 0.9 times their size there and stay as they are.
    constexpr float scale = 2.0f;
    const String folder ("2x/uikit/");
    std::vector<Piece> pieces;
    auto add = [&pieces] (const String& path, const Image& image) { pieces.push_back ({ path, image }); };

    add (folder + "knob_metal_base.png", metalBase (scale));
    add (folder + "knob_metal_cap.png", metalCap (scale));
    // Uses the same size and placement as the 1x indicator, so the 2x image lines up with the 2x
    // cap and base when they are drawn in the same square.
    add (folder + "knob_metal_indicator.png", pointerDot (370, 86.0f, 6.0f, 16.0f, scale));

    for (auto& p : switchSlots (folder, scale))
        pieces.push_back (p);
    add (folder + "switch_ball.png", ball (scale));

    for (auto& p : sliderPieces (folder, scale))
        pieces.push_back (p);

    addBufferLockButtons (add, folder, scale);
    return pieces;
}
} // namespace artwork
