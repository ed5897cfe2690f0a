/*
 * Draws the plug-in's three images (the faceplate background, the delay-type dot-matrix strip and
 * the about portrait) at a chosen pixels-per-unit scale. Each image comes from blankAt at its size
 * in design units, and useDesignUnits lets every coordinate below stay in design units whatever
 * the scale. The background and portrait are built in layers: a gradient fill, then brushed
 * shading applied to the image's own pixels, then vector detail and glows on top. The small
 * drawing helpers share the file's colour constants and fonts. makePluginArt and makePluginArtAt2x
 * pair each image with its path below resources/.
 */
#include "Pieces.h"

#include <cmath>

namespace artwork
{
namespace
{
// Panel titles use titleColour, ticks and legends use labelColour, and panel outlines use
// outlineColour.
const Colour titleColour (0xffc9c9c9);
const Colour labelColour (0xffa9a9a9);
const Colour outlineColour (0xff9a9a9a);

// Angles run clockwise from straight up because y grows downwards: 0 degrees gives (cx, cy -
// radius) and 90 gives (cx + radius, cy). Angles past 360 wrap, so 450 lands where 90 does.
Point<float> onCircle (Point<float> centre, float degrees, float radius)
{
    const auto a = degreesToRadians (degrees);
    return { centre.x + radius * std::sin (a), centre.y - radius * std::cos (a) };
}

// The text sits in a box 160 units wide and 1.4 font heights tall, centred vertically on centre.y.
// The justification decides whether centre.x is the box's middle, left edge or right edge; for
// example, centredLeft at x 581 gives a box from 581 to 741.
void text (Graphics& g, const String& s, Point<float> centre, const Font& font, Colour colour,
           Justification justification = Justification::centred)
{
    g.setFont (font);
    g.setColour (colour);
    const auto w = 160.0f;
    const auto h = font.getHeight() * 1.4f;
    auto x = centre.x - w * 0.5f;
    // Justification::centred sets neither the left nor the right flag, so it keeps the middle
    // placement.
    if (justification.testFlags (Justification::left))
        x = centre.x;
    else if (justification.testFlags (Justification::right))
        x = centre.x - w;
    g.drawText (s, Rectangle<float> (x, centre.y - h * 0.5f, w, h), justification, false);
}

Font titleFont() { return boldFont (17.0f).withExtraKerningFactor (0.06f); }
Font scaleFont() { return semiBoldFont (14.0f).withExtraKerningFactor (0.02f); }

/** A panel outline with its title set into the top or bottom edge. */
void panel (Graphics& g, Rectangle<float> area, const String& title, bool titleOnTop)
{
    // Insetting by 4 keeps the stroke and the title gap inside the area the caller gives.
    area = area.reduced (4.0f);
    Path outline;
    outline.addRoundedRectangle (area, 10.0f);

    // A faintly recessed field inside the outline.
    g.setColour (Colours::black.withAlpha (0.13f));
    g.fillPath (outline);

    const auto font = titleFont();
    // The extra 18 units leave about 9 units of open outline on each side of the title.
    const auto titleWidth = (float) font.getStringWidthFloat (title) + 18.0f;
    const auto titleY = titleOnTop ? area.getY() : area.getBottom();
    // The gap is 12 units tall and centred on the edge the title sits on, so it cuts the outline
    // only under the text.
    const Rectangle<float> gap (area.getCentreX() - titleWidth * 0.5f, titleY - 6.0f, titleWidth, 12.0f);

    {
        // The saved state restores the clip after the strokes, so the excluded gap hides only the
        // outline and the title drawn afterwards is not clipped.
        Graphics::ScopedSaveState save (g);
        g.excludeClipRegion (gap.toNearestInt());
        g.setColour (Colours::black.withAlpha (0.45f));
        // A dark stroke one unit lower goes under the lighter outline, so each edge shows a shadow
        // below it.
        g.strokePath (outline, PathStrokeType (1.5f), AffineTransform::translation (0.0f, 1.0f));
        g.setColour (outlineColour.withAlpha (0.85f));
        g.strokePath (outline, PathStrokeType (1.5f));
    }

    text (g, title, { area.getCentreX(), titleY - 0.5f }, font, titleColour);
}

// Draws a radial mark on one angle, from radius inner out to radius outer.
void tick (Graphics& g, Point<float> centre, float degrees, float inner, float outer)
{
    const auto a = onCircle (centre, degrees, inner);
    const auto b = onCircle (centre, degrees, outer);
    g.setColour (labelColour);
    g.drawLine (a.x, a.y, b.x, b.y, 1.6f);
}

void scaleLabel (Graphics& g, const String& s, Point<float> centre, float degrees, float radius)
{
    text (g, s, onCircle (centre, degrees, radius), scaleFont(), labelColour);
}

// The 15-unit shadow disc is centred one unit below the head. The 12-unit head takes a radial
// gradient lit from the upper left, and a slanted slot is drawn over it.
void screw (Graphics& g, float cx, float cy)
{
    g.setColour (Colours::black.withAlpha (0.6f));
    g.fillEllipse (cx - 7.5f, cy - 6.5f, 15.0f, 15.0f);
    g.setGradientFill (ColourGradient (Colour (0xff8e9195), cx - 3.0f, cy - 4.0f, Colour (0xff2c2d30), cx + 5.0f, cy + 6.0f, true));
    g.fillEllipse (cx - 6.0f, cy - 6.0f, 12.0f, 12.0f);
    g.setColour (Colour (0xff161618));
    g.drawLine (cx - 4.0f, cy - 1.5f, cx + 4.0f, cy + 1.5f, 1.6f);
}

// The outer shape runs from dark at the top to faint white at the bottom. The inner fill, 2 units
// in with a corner one unit smaller, leaves only that 2-unit rim showing the gradient.
void bezel (Graphics& g, Rectangle<float> r, float corner)
{
    Path p;
    p.addRoundedRectangle (r, corner);
    g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.7f), 0.0f, r.getY(), Colours::white.withAlpha (0.12f), 0.0f, r.getBottom(), false));
    g.fillPath (p);
    Path inner;
    inner.addRoundedRectangle (r.reduced (2.0f), corner - 1.0f);
    g.setColour (Colour (0xff060607));
    g.fillPath (inner);
}

/** The faint emblem behind the panels: rings of echoes fanning out from one point. */
void emblem (Graphics& g, Point<float> c)
{
    // The seven rings shrink from radius 360 to 84, from alpha 0.022 to 0.010 and from width 10 to
    // 4.
    for (int i = 0; i < 7; ++i)
    {
        const auto r = 360.0f - (float) i * 46.0f;
        g.setColour (Colours::white.withAlpha (0.022f - (float) i * 0.002f));
        g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, 10.0f - (float) i * 1.0f);
    }

    // There are 72 spokes, one every 5 degrees, starting at radius 382. Every sixth spoke, one
    // every 30 degrees, reaches out to 420; the others stop at 400.
    for (int i = 0; i < 72; ++i)
    {
        const auto a = (float) i * 5.0f;
        const auto p0 = onCircle (c, a, 382.0f);
        const auto p1 = onCircle (c, a, i % 6 == 0 ? 420.0f : 400.0f);
        g.setColour (Colours::white.withAlpha (0.02f));
        g.drawLine (p0.x, p0.y, p1.x, p1.y, 2.5f);
    }
}

//==============================================================================
Image background (float scale)
{
    // The background is 1000 by 900 design units; blankAt multiplies this by scale, so at scale 2
    // the image is 2000 by 1800 pixels.
    constexpr int w = 1000, h = 900;
    auto image = blankAt (scale, w, h);
    {
        // This context lives in its own block, so it is destroyed before shade works on the
        // image's pixels.
        Graphics g (image);
        useDesignUnits (g, scale);
        g.setGradientFill (ColourGradient (Colour (0xff2a2b2e), 0.0f, 0.0f, Colour (0xff18191b), 0.0f, (float) h, false));
        g.fillAll();
    }

    // Brushed on the image's own pixels: finer streaks where there are more of them, each as
    // long in design units.
    shade (image, brushedField (image.getWidth(), image.getHeight(), 4242, 0.016f, roundToInt (60.0f * scale)));

    Graphics g (image);
    useDesignUnits (g, scale);
    // The radial vignette is clear at (500, 430) and reaches 0.4 black at the distance of the
    // top-left corner, about 660 units away.
    ColourGradient vignette (Colours::transparentBlack, 500.0f, 430.0f, Colours::black.withAlpha (0.4f), 0.0f, 0.0f, true);
    g.setGradientFill (vignette);
    g.fillAll();

    emblem (g, { 560.0f, 430.0f });

    // Top light on the faceplate edge.
    g.setColour (Colours::white.withAlpha (0.12f));
    // A one-unit light row along the top edge and a dark row along the bottom give the faceplate
    // its edges.
    g.fillRect (0, 0, w, 1);
    g.setColour (Colours::black.withAlpha (0.5f));
    g.fillRect (0, h - 1, w, 1);

    // Each screw sits 14 units in from a corner.
    for (auto p : { Point<float> (14.0f, 14.0f), Point<float> (986.0f, 14.0f), Point<float> (14.0f, 886.0f), Point<float> (986.0f, 886.0f) })
        screw (g, p.x, p.y);

    // Delay: metal knob at (224, 186), five positions from 210 to 450 degrees.
    panel (g, { 30.0f, 28.0f, 405.0f, 300.0f }, "delay", false);
    const Point<float> delay (224.0f, 186.0f);
    const char* divisions[] = { "1/8", "1/16", "1/32", "1/64", "1/128" };
    for (int i = 0; i < 5; ++i)
    {
        // The five angles are 210, 270, 330, 390 and 450. Since 390 and 450 wrap to 30 and 90, the
        // marks run from the lower left, over the top, to the right. Ticks span radius 109 to 117
        // and labels sit further out, at 135.
        const auto a = 210.0f + 60.0f * (float) i;
        tick (g, delay, a, 109.0f, 117.0f);
        scaleLabel (g, divisions[i], delay, a, 135.0f);
    }

    // Multiplier: vertical four-way switch at (529, 138); ball stops at these heights.
    panel (g, { 435.0f, 28.0f, 245.0f, 300.0f }, "multiplier", true);
    // The stops are 30.4 units apart. Stop i is labelled "x i+1", so x 1 is the lowest stop at
    // 185.2 and x 4 the highest at 94.
    const float stops[] = { 185.2f, 154.8f, 124.4f, 94.0f };
    for (int i = 0; i < 4; ++i)
    {
        g.setColour (labelColour);
        // Each tick runs from 562 to 574, and its label starts at 581, left-aligned.
        g.drawLine (562.0f, stops[i], 574.0f, stops[i], 1.6f);
        text (g, "x " + String (i + 1), { 581.0f, stops[i] }, scaleFont(), labelColour, Justification::centredLeft);
    }
    bezel (g, { 459.0f, 230.0f, 197.0f, 70.0f }, 7.0f);

    // Feedback: metal knob at (837, 188), 225 to 495 degrees; limiter switch top left.
    panel (g, { 697.0f, 28.0f, 273.0f, 300.0f }, "feedback", false);
    const Point<float> feedback (837.0f, 188.0f);
    // The marks span 270 degrees, with 100% straight up at 360.
    const std::pair<float, const char*> feedbackMarks[] = { { 225.0f, "0%" }, { 360.0f, "100%" }, { 495.0f, "200%" } };
    for (auto& [a, label] : feedbackMarks)
    {
        tick (g, feedback, a, 109.0f, 117.0f);
        scaleLabel (g, label, feedback, a, 133.0f);
    }
    text (g, "limiter", { 712.0f, 92.0f }, scaleFont(), labelColour, Justification::centredLeft);

    // Feedback buffer lock: thirteen buttons in (49, 375, 909, 66).
    panel (g, { 30.0f, 349.0f, 940.0f, 137.0f }, "feedback buffer lock", false);
    const char* locks[] = { "Off", "1/4", "1/4D", "1/4T", "1/8", "1/8D", "1/8T", "1/16", "1/16D", "1/16T", "1/32", "1/32D", "1/32T" };
    // Each button takes 909 / 13, about 69.9 units, and the label sits 33 units into it. Button 0
    // is centred at 82 and button 12 at about 921.1.
    for (int i = 0; i < 13; ++i)
        text (g, locks[i], { 49.0f + (float) i * 909.0f / 13.0f + 33.0f, 452.0f }, scaleFont(), labelColour);

    // Pan: big knob at (152, 653), 225 to 495 degrees.
    panel (g, { 30.0f, 509.0f, 250.0f, 259.0f }, "pan", false);
    const Point<float> pan (152.0f, 653.0f);
    const std::pair<float, const char*> panMarks[] = { { 225.0f, "L" }, { 360.0f, "C" }, { 495.0f, "R" } };
    // The pan scale has only letter legends at radius 96, with no ticks.
    for (auto& [a, label] : panMarks)
        scaleLabel (g, label, pan, a, 96.0f);

    // The two LFO panels: speed knob, sync switch, amount knob and shape display.
    auto lfoPanel = [&g] (float left, float x)
    {
        // Each LFO panel is 168 by 259 units starting at left; x is the column the sync marks,
        // amount legends and display are set around.
        panel (g, { left, 509.0f, 168.0f, 259.0f }, "lfo", true);
        text (g, "sync", { x - 46.0f, 526.5f }, scaleFont(), labelColour, Justification::centredRight);

        // The marks sit above the synced speed legend's dashed arc (radius 42 around the
        // speed knob, drawn by the editor), so the arc never crosses them.
        for (auto y : { 584.0f, 695.0f })
        {
            Path mark;
            // Each downward-pointing triangle spans from y - 53 to its tip at y - 47.5; for y 584
            // it runs from 531 to 536.5.
            mark.addTriangle (x - 4.0f, y - 53.0f, x + 4.0f, y - 53.0f, x, y - 47.5f);
            g.setColour (labelColour);
            g.fillPath (mark);
        }

        text (g, "-100%", { x - 27.0f, 736.0f }, scaleFont(), labelColour);
        text (g, "+100%", { x + 27.0f, 736.0f }, scaleFont(), labelColour);
        // The shape display's bezel is a 36-unit square, 42 units to the right of x.
        bezel (g, { x + 42.0f, 564.0f, 36.0f, 36.0f }, 4.0f);
    };
    lfoPanel (278.0f, 364.0f);
    lfoPanel (803.0f, 886.0f);

    // Filter: big cutoff knob, small resonance knob, four-way type switch.
    panel (g, { 464.0f, 509.0f, 341.0f, 259.0f }, "filter", false);
    const Point<float> cutoff (587.0f, 639.0f);
    // The cutoff legends sit at the two ends of the same 225 to 495 sweep, at radius 100.
    scaleLabel (g, "Low", cutoff, 225.0f, 100.0f);
    scaleLabel (g, "High", cutoff, 495.0f, 100.0f);
    const Point<float> resonance (738.0f, 574.0f);
    scaleLabel (g, "mild", resonance, 225.0f, 46.0f);
    scaleLabel (g, "wild", resonance, 495.0f, 46.0f);
    // The four type legends are about 20.2 units apart, and the font is reduced to height 12 to
    // fit that spacing.
    const std::pair<float, const char*> types[] = { { 650.3f, "HP" }, { 670.5f, "BP" }, { 690.8f, "LP" }, { 711.0f, "Off" } };
    for (auto& [y, label] : types)
        text (g, label, { 748.0f, y }, scaleFont().withHeight (12.0f), labelColour, Justification::centredLeft);

    // Mix: fader in (31, 798, 301, 50); the thumb centre travels from 70.3 to 292.7. The
    // outline runs round the whole fader, so the cap stays inside it at 0 % and 100 %, with
    // room for "dry" and "wet" inside its ends.
    panel (g, { 22.0f, 790.0f, 322.0f, 90.0f }, "mix amount", false);
    for (int i = 0; i <= 10; ++i)
    {
        // Eleven ticks 22.24 apart run from 70.3 to 70.3 + 10 × 22.24 = 292.7, the thumb's travel.
        // Ticks 0, 5 and 10 are fully opaque and reach 859; the rest are at 0.6 alpha and stop at
        // 856.
        const auto x = 70.3f + (float) i * 22.24f;
        g.setColour (labelColour.withAlpha (i % 5 == 0 ? 1.0f : 0.6f));
        g.drawLine (x, 851.0f, x, i % 5 == 0 ? 859.0f : 856.0f, 1.3f);
    }
    text (g, "dry", { 44.0f, 859.0f }, scaleFont(), labelColour);
    text (g, "wet", { 318.0f, 859.0f }, scaleFont(), labelColour);

    // Logotype, lower right.
    {
        const auto logo = boldFont (46.0f).withExtraKerningFactor (0.02f);
        const auto logoLight = regularFont (46.0f).withExtraKerningFactor (0.02f);
        const String first ("lumerant"), second ("delay");
        // Both widths are measured first because the lighter second word ends at x 958 and the
        // bold first word ends 12 units before it starts.
        const auto w2 = logoLight.getStringWidthFloat (second);
        const auto w1 = logo.getStringWidthFloat (first);
        const auto right = 958.0f;
        const auto base = 872.0f;

        GlyphArrangement glyphs;
        glyphs.addLineOfText (logo, first, right - w2 - 12.0f - w1, base);
        Path word;
        glyphs.createPath (word);
        // The soft dark layer is drawn before the solid fill, so it lies beneath the word.
        drawSoftPath (g, word, w, h, Colours::black.withAlpha (0.8f), 3.0f, { 0.0f, 2.0f });
        g.setColour (Colour (0xffd9d9d9));
        g.fillPath (word);

        GlyphArrangement glyphs2;
        glyphs2.addLineOfText (logoLight, second, right - w2, base);
        Path word2;
        glyphs2.createPath (word2);
        // The second word gets a wider amber glow (radius 6) under a brighter amber fill.
        drawSoftPath (g, word2, w, h, amber().withAlpha (0.6f), 6.0f);
        g.setColour (amber (0.75f, 1.0f));
        g.fillPath (word2);

        g.setFont (semiBoldFont (12.0f).withExtraKerningFactor (0.25f));
        g.setColour (Colour (0xff8f8f8f));
        // The tagline's box is right-aligned to the same right edge as the logotype.
        g.drawText (String::fromUTF8 ("QUILLMOOR  \xc2\xb7  TEMPO-SYNCED STEREO DELAY"), Rectangle<float> (right - 420.0f, 812.0f, 420.0f, 16.0f),
                    Justification::centredRight, false);
    }

    return image;
}

//==============================================================================
/** 5 x 7 dot-matrix glyphs of the letters the delay types need. */
const char* glyph (juce_wchar c)
{
    // Each pattern holds 7 rows of 5 characters in row order, and '#' marks a lit dot. Any letter
    // not listed gets an all-dark pattern.
    switch (c)
    {
        case 'S': return ".###.#...##.....###.....##...#.###.";
        case 'T': return "#####..#....#....#....#....#....#..";
        case 'R': return "####.#...##...#####.#.#..#..#.#...#";
        case 'A': return ".###.#...##...#######...##...##...#";
        case 'I': return ".###...#....#....#....#....#...###.";
        case 'G': return ".###.#...##....#.####...##...#.####";
        case 'H': return "#...##...##...#######...##...##...#";
        case 'D': return "####.#...##...##...##...##...#####.";
        case 'O': return ".###.#...##...##...##...##...#.###.";
        case 'P': return "####.#...##...#####.#....#....#....";
        case 'L': return "#....#....#....#....#....#....#####";
        case 'E': return "######....#....####.#....#....#####";
        default: return "...................................";
    }
}

Image dotMatrixFrame (const String& word, float scale)
{
    // The frame is 185 by 58 units holding a 50 by 15 grid at 3.6 units pitch. That makes originX
    // (185 - 176.4) / 2 = 4.3 and originY (58 - 50.4) / 2 = 3.8.
    constexpr int w = 185, h = 58;
    constexpr float pitch = 3.6f;
    constexpr int columns = 50, rows = 15;
    auto image = blankAt (scale, w, h);
    Graphics g (image);
    useDesignUnits (g, scale);
    g.fillAll (Colour (0xff020304));

    const auto originX = ((float) w - pitch * (float) (columns - 1)) * 0.5f;
    const auto originY = ((float) h - pitch * (float) (rows - 1)) * 0.5f;
    // Each letter takes 5 columns plus a 1-column gap, minus the final gap. "STRAIGHT" needs 47
    // columns, so firstColumn is 1; "DOTTED" needs 35, starting at 7. Text rows are 4 to 10.
    const auto textColumns = word.length() * 6 - 1;
    const auto firstColumn = (columns - textColumns) / 2;
    constexpr int firstRow = 4;

    auto lit = [&] (int col, int row)
    {
        const auto k = col - firstColumn;
        const auto r = row - firstRow;
        // Column k % 6 == 5 is the gap between letters. Skipping it keeps k % 6 in 0 to 4, so r *
        // 5 + k % 6 indexes the letter's row-major pattern.
        if (k < 0 || r < 0 || r >= 7 || k >= textColumns || k % 6 == 5)
            return false;
        return glyph (word[k / 6])[r * 5 + k % 6] == '#';
    };

    const auto blue = Colour (0xff3b9dff);
    Path litDots;

    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
        {
            const auto x = originX + pitch * (float) col;
            const auto y = originY + pitch * (float) row;
            // Lit dots are gathered into one path, so the glow and fill are each drawn once. Unlit
            // dots are filled at once, smaller (2.4 against 2.8) and dim.
            if (lit (col, row))
                litDots.addEllipse (x - 1.4f, y - 1.4f, 2.8f, 2.8f);
            else
            {
                g.setColour (Colour (0xff0b1624));
                g.fillEllipse (x - 1.2f, y - 1.2f, 2.4f, 2.4f);
            }
        }

    drawSoftPath (g, litDots, w, h, blue.withAlpha (0.85f), 3.5f);
    g.setColour (blue.brighter (0.35f));
    g.fillPath (litDots);

    // A faint glass reflection over the top half.
    g.setGradientFill (ColourGradient (Colours::white.withAlpha (0.06f), 0.0f, 0.0f, Colours::white.withAlpha (0.0f), 0.0f, (float) h * 0.5f, false));
    // The reflection covers only the top half of the frame.
    g.fillRect (0, 0, w, h / 2);
    return image;
}

Image delayTypeStrip (float scale)
{
    // The strip is three 58-unit frames stacked: 185 by 174.
    auto image = blankAt (scale, 185, 174);
    Graphics g (image);
    const char* words[] = { "STRAIGHT", "DOTTED", "TRIPLET" };
    for (int i = 0; i < 3; ++i)
        g.drawImageAt (dotMatrixFrame (words[i], scale), 0, roundToInt (58.0f * (float) i * scale));
    return image;
}

//==============================================================================
/** The about portrait: echoes of one amber light falling down a dark brushed panel. */
Image aboutPortrait (float scale)
{
    constexpr int w = 100, h = 300;
    auto rgba = blankAt (scale, w, h);
    {
        Graphics g (rgba);
        useDesignUnits (g, scale);
        g.setGradientFill (ColourGradient (Colour (0xff25262a), 0.0f, 0.0f, Colour (0xff0c0c0d), 0.0f, (float) h, false));
        g.fillAll();
    }
    shade (rgba, brushedField (rgba.getWidth(), rgba.getHeight(), 5150, 0.02f, roundToInt (60.0f * scale)));

    {
        Graphics g (rgba);
        useDesignUnits (g, scale);
        // The first ring is at y 50 with radius 26. Each later ring moves down by 1.25r + 6,
        // shrinks by 0.86 and fades by 0.78. Ring 1, for example, is at y 88.5 with radius about
        // 22.4.
        float y = 50.0f;
        float r = 26.0f;
        for (int i = 0; i < 9; ++i)
        {
            const auto strength = std::pow (0.78f, (float) i);
            Path ringPath;
            ringPath.addEllipse (50.0f - r, y - r, 2.0f * r, 2.0f * r);
            PathStrokeType stroke (2.2f);
            Path outline;
            stroke.createStrokedPath (outline, ringPath);
            drawSoftPath (g, outline, w, h, amber().withAlpha (0.9f * strength), 4.0f);
            g.setColour (amber (0.55f, 1.0f).withAlpha (strength));
            g.fillPath (outline);
            y += r * 1.25f + 6.0f;
            r *= 0.86f;
        }

        // The bright core sits at the first ring's centre (50, 50), drawn last so it lies on top
        // of that ring.
        Path core;
        core.addEllipse (50.0f - 5.0f, 50.0f - 5.0f, 10.0f, 10.0f);
        drawSoftPath (g, core, w, h, amber(), 8.0f);
        g.setColour (amber (0.3f, 1.0f));
        g.fillPath (core);
    }

    // The portrait carries no alpha channel.
    auto rgb = blankAt (scale, w, h, false);
    // Both images come from blankAt at the same scale and the copy uses no transform, so the
    // drawing transfers pixel for pixel.
    Graphics g (rgb);
    g.drawImageAt (rgba, 0, 0);
    return rgb;
}
} // namespace

std::vector<Piece> makePluginArt()
{
    // Each path is relative to resources/, and every image is drawn at one pixel per design unit.
    return { { "about.png", aboutPortrait (1.0f) },
             { "delay_type.png", delayTypeStrip (1.0f) },
             { "lumerantDelay.png", background (1.0f) } };
}

std::vector<Piece> makePluginArtAt2x()
{
    // On a screen with two physical pixels per unit all three are drawn larger than their
    // pixels: the background and the delay-type display at one pixel per design unit, the
    // about portrait at 0.83 of its size.
    return { { "2x/about.png", aboutPortrait (2.0f) },
             { "2x/delay_type.png", delayTypeStrip (2.0f) },
             { "2x/lumerantDelay.png", background (2.0f) } };
}
} // namespace artwork
