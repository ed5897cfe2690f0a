#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the editor's pieces sit, in design units of the 1000 x 900 background artwork.
    Every value is multiplied by the editor scale and truncated to whole pixels. */
namespace EditorLayout
{
inline constexpr int designWidth = 1000;
inline constexpr int designHeight = 900;

struct Bounds
{
    enum Kind
    {
        rectangle, // (x, y, w, h)
        centred    // (centre x, centre y, w, h): the scaled box centred on the scaled centre
    };

    Kind kind;
    int x, y, w, h;

    juce::Rectangle<int> scaled (float scale) const
    {
        if (kind == rectangle)
            return { (int) ((float) x * scale), (int) ((float) y * scale), (int) ((float) w * scale), (int) ((float) h * scale) };

        const auto width = (int) ((float) w * scale);
        const auto height = (int) ((float) h * scale);
        return { (int) ((float) x * scale) - width / 2, (int) ((float) y * scale) - height / 2, width, height };
    }
};

/** A square of side size centred on (cx, cy); the knobs' artwork has transparent margins,
    so a big knob may start left of the window. */
constexpr Bounds square (int cx, int cy, int size) { return { Bounds::centred, cx, cy, size, size }; }
constexpr Bounds box (int x, int y, int w, int h) { return { Bounds::rectangle, x, y, w, h }; }

inline constexpr Bounds delayTime = square (224, 186, 255);
inline constexpr Bounds delayMultiplier { Bounds::centred, 529, 138, 50, 135 };
inline constexpr Bounds delayType = box (465, 236, 185, 58);
inline constexpr Bounds feedback = square (837, 188, 255);
inline constexpr Bounds feedbackLimiter = box (714, 57, 32, 21);
inline constexpr Bounds limiterLight = box (732, 49, 35, 35);
inline constexpr Bounds feedbackBufferLock = box (49, 375, 909, 66);
inline constexpr Bounds pan = square (152, 653, 345);
inline constexpr Bounds panLfoSpeed = square (364, 584, 100);
inline constexpr Bounds panLfoSync = box (322, 516, 32, 21);
inline constexpr Bounds panLfoAmount = square (364, 695, 100);
inline constexpr Bounds panLfoShape = box (410, 568, 28, 28);
inline constexpr Bounds cutoff = square (587, 639, 345);
inline constexpr Bounds resonance = square (738, 574, 100);
inline constexpr Bounds filterType = box (705, 633, 37, 93);
inline constexpr Bounds filterLfoSpeed = square (886, 584, 100);
inline constexpr Bounds filterLfoSync = box (848, 516, 32, 21);
inline constexpr Bounds filterLfoAmount = square (886, 695, 100);
inline constexpr Bounds filterLfoShape = box (934, 568, 28, 28);
inline constexpr Bounds filterPosition = box (709, 734, 32, 21);
inline constexpr Bounds filterPositionLabel = box (745, 734, 100, 21);
inline constexpr Bounds mixAmount = box (31, 798, 301, 50);
inline constexpr Bounds optionsButton = box (362, 824, 110, 25);

/** The knobs' rings of lights: count, first and last angle in degrees clockwise from
    12 o'clock, and the KnobSlider light mode. */
struct Lights
{
    int count;
    double startDegrees, endDegrees;
    int mode;
};

inline constexpr Lights delayTimeLights { 5, 210.0, 450.0, 0 };
inline constexpr Lights feedbackLights { 45, 225.0, 495.0, 2 };
inline constexpr Lights panLights { 31, 585.0, 855.0, 6 };
inline constexpr Lights cutoffLights { 31, 585.0, 855.0, 2 };
inline constexpr Lights smallKnobLights { 15, 585.0, 855.0, 2 };  // speeds and resonance
inline constexpr Lights lfoAmountLights { 15, 585.0, 855.0, 5 };  // red-green around the middle

/** Where a value bubble's arrow points, relative to the control's top-left corner. */
enum class BubbleAnchor
{
    leftEdgeMiddle,    // (10 x scale, h / 2): the small knobs
    feedbackKnob,      // (30 x scale, h / 2)
    panKnob,           // (260 x scale, h / 2)
    cutoffKnob,        // (w / 2, 80 x scale)
    topMiddle          // (w / 2, 0): the mix fader
};

inline juce::Point<int> bubbleAnchor (BubbleAnchor anchor, juce::Rectangle<int> control, float scale)
{
    const auto w = control.getWidth(), h = control.getHeight();

    switch (anchor)
    {
        case BubbleAnchor::leftEdgeMiddle: return { (int) (10.0f * scale), h / 2 };
        case BubbleAnchor::feedbackKnob: return { (int) (30.0f * scale), h / 2 };
        case BubbleAnchor::panKnob: return { (int) (260.0f * scale), h / 2 };
        case BubbleAnchor::cutoffKnob: return { w / 2, (int) (80.0f * scale) };
        case BubbleAnchor::topMiddle: return { w / 2, 0 };
    }

    return {};
}
} // namespace EditorLayout
