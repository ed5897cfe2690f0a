#pragma once

#include <juce_graphics/juce_graphics.h>

/** The printed scale under an LFO speed knob: "0", the top speed and "Hz" while the LFO runs
    free, or the synced ranges (straight, triplet, dotted) with their dividing lines and
    dashed arcs while it follows the host tempo. Drawn by the editor in the current font
    and colour, over the background artwork. */
namespace SpeedLegend
{
/** The speed knob's centre row and the sync legend's texts, design units. */
inline constexpr float knobCentreY = 583.0f;

/** Free-running legend: each text in an unscaled 50 x 30 box at its scaled position. */
void drawPlain (juce::Graphics& g, float scale, juce::Point<float> zeroAt, const juce::String& topSpeed,
                juce::Point<float> topSpeedAt, juce::Point<float> hzAt);

/** Synced legend around the knob centred at (centreX, 583) design units. */
void drawSync (juce::Graphics& g, float centreX, float scale);

/** An arc of the sync legend around centre, radius r, angles in radians clockwise from
    straight up: a point every 0.05 rad from the start and one exactly at the end. */
juce::Path arc (juce::Point<float> centre, float radius, float fromRadians, float toRadians);
} // namespace SpeedLegend
