/*
 * Draws the printed scales around an LFO speed knob into the editor's Graphics, in whatever font,
 * colour and opacity the caller has set. Positions arrive in unscaled design units and are
 * multiplied by scale here. drawPlain writes three labels. drawSync writes four sync labels, two
 * dividing lines and two dashed arcs, whose paths come from arc built on onCircle points.
 */
#include "SpeedLegend.h"

#include <cmath>

namespace SpeedLegend
{
namespace
{
juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    // Angle 0 lands straight above the centre and angles grow clockwise, because screen y points
    // down: angle pi/2 gives (centre.x + radius, centre.y).
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

void drawText (juce::Graphics& g, const juce::String& text, float x, float y, int w, int h, float scale,
               juce::Justification justification)
{
    // Only the position is scaled; w and h are used as given, so callers scale them first when
    // they need to.
    g.drawText (text, (int) (x * scale), (int) (y * scale), w, h, justification, true);
}
} // namespace

void drawPlain (juce::Graphics& g, float scale, juce::Point<float> zeroAt, const juce::String& topSpeed,
                juce::Point<float> topSpeedAt, juce::Point<float> hzAt)
{
    const auto topLeft = juce::Justification::topLeft;
    drawText (g, "0", zeroAt.x, zeroAt.y, 50, 30, scale, topLeft);
    drawText (g, topSpeed, topSpeedAt.x, topSpeedAt.y, 50, 30, scale, topLeft);
    drawText (g, "Hz", hzAt.x, hzAt.y, 50, 30, scale, topLeft);
}

juce::Path arc (juce::Point<float> centre, float radius, float fromRadians, float toRadians)
{
    juce::Path path;
    path.startNewSubPath (onCircle (centre, radius, fromRadians));

    // Steps of 0.05 rad stop short of toRadians. If fromRadians >= toRadians, the path is a single
    // segment from the start point to the end point.
    for (auto angle = fromRadians + 0.05f; angle < toRadians; angle += 0.05f)
        path.lineTo (onCircle (centre, radius, angle));

    path.lineTo (onCircle (centre, radius, toRadians));
    return path;
}

void drawSync (juce::Graphics& g, float a, float scale)
{
    // Sync label boxes are 100 x 20 design units and are scaled, unlike the fixed boxes that
    // drawPlain uses.
    const auto w = (int) (100.0f * scale);
    const auto h = (int) (20.0f * scale);
    drawText (g, "1/16th", a - 129.25f, 608.0f, w, h, scale, juce::Justification::centredRight);
    drawText (g, "Dotted", a + 33.5f, 608.0f, w, h, scale, juce::Justification::centredLeft);
    drawText (g, "2 Bars", a - 135.25f, 544.0f, w, h, scale, juce::Justification::centredRight);
    drawText (g, "Triplet", a + 28.5f, 534.0f, w, h, scale, juce::Justification::centredLeft);

    // The borders between the straight, triplet and dotted ranges of the 96 sync steps.
    const juce::Point<float> centre { a * scale, knobCentreY * scale };
    const auto lineLength = 44.0f * scale;
    g.drawLine ({ centre, centre + juce::Point<float> (-0.7773f, -0.6291f) * lineLength }, 2.5f);
    g.drawLine ({ centre, centre + juce::Point<float> (0.6241f, -0.7814f) * lineLength }, 2.5f);

    // Every entry is 3 design units, so dashes and gaps have equal length at any scale.
    const float dashes[] = { 3.0f * scale, 3.0f * scale, 3.0f * scale, 3.0f * scale, 3.0f * scale,
                             3.0f * scale, 3.0f * scale, 3.0f * scale, 3.0f * scale };
    const juce::PathStrokeType stroke (1.5f * scale);
    const auto radius = 42.02f * scale;

    // Dims the dashed arcs to about two thirds; the opacity is set back to full afterwards so the
    // caller's later drawing is not faded.
    g.setOpacity (0.666f);

    for (const auto& [from, to] : { std::pair { -0.764918f, 0.640495f }, std::pair { 0.792729f, 2.32223f } })
    {
        juce::Path dashed;
        stroke.createDashedStroke (dashed, arc (centre, radius, from, to), dashes, (int) std::size (dashes));
        g.fillPath (dashed);
    }

    g.setOpacity (1.0f);
}
} // namespace SpeedLegend
