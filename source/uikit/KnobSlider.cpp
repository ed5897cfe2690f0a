/*
 * Turns a slider value into a pointer angle between a start and an end angle and drives a ring of
 * lights spread evenly over that arc. updateLightPositions lays out the lights, and the setters
 * for the angle range and light count call it again. getLightStates picks each light's image and
 * opacity from the light mode, value and pointer angle, and drawLights paints the lights from
 * those states and positions. Green and red lit copies are made by turning the amber light's hue,
 * both as images and as pictures. A disabled knob shows every light off, and hitTest limits clicks
 * to a circle.
 */
#include "KnobSlider.h"

#include "KitImages.h"
#include "KitPictures.h"
#include "RotateHue.h"

#include <cmath>

namespace qm::UIKit
{
namespace
{
// The lit light is amber (hue about 37 degrees); these turns make it green (about 117)
// and red (about 12).
constexpr float greenHueTurn = 80.0f;
constexpr float redHueTurn = -25.0f;

// Values this close above zero still count as zero for the bipolar rings.
constexpr double bipolarZero = 0.000001;

/** Rounds halves away from zero, as the ring's angle comparisons expect. */
double roundAway (double x) { return std::round (x); }
} // namespace

// The lit light is decoded three times so each copy has its own pixels; two of them are then
// recoloured.
KnobSlider::KnobSlider()
    : lightOn (KitImages::lightOn()),
      lightOff (KitImages::lightOff()),
      lightOnGreen (KitImages::lightOn()),
      lightOnRed (KitImages::lightOn()),
      lightOnPicture (KitPictures::lightOn()),
      lightOffPicture (KitPictures::lightOff()),
      lightOnGreenPicture (KitPictures::lightOn (greenHueTurn)),
      lightOnRedPicture (KitPictures::lightOn (redHueTurn)),
      imageCache (ResizedImageCache::getShared())
{
    rotateHue (lightOnGreen, greenHueTurn);
    rotateHue (lightOnRed, redHueTurn);
    // Lays out the lights for the default angles and count, so drawing works before any setter is
    // called.
    updateLightPositions();

    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

KnobSlider::~KnobSlider() = default;

void KnobSlider::setAngleRange (double startDegrees, double endDegrees)
{
    startAngle = startDegrees;
    endAngle = endDegrees;
    updateLightPositions();
}

void KnobSlider::setNumLights (int count)
{
    numLights = count;
    updateLightPositions();
}

void KnobSlider::setLightMode (LightMode mode)
{
    // Positions do not depend on the mode, so no relayout is needed.
    lightMode = mode;
}

void KnobSlider::updateLightPositions()
{
    lightPositions.clear();

    // A count below one leaves no lights, and getLightStates then returns an empty list.
    if (numLights < 1)
        return;

    lightPositions.reserve ((size_t) numLights);

    // A running sum, so the last light lands on the end angle as the artwork's scale marks
    // were laid out. With one light the step (a division by zero) is never used.
    const auto step = (endAngle - startAngle) / (numLights - 1);
    auto angle = startAngle;

    for (int i = 0; i < numLights; ++i)
    {
        const auto radians = angle * degreesToRadians;
        // A unit direction with 0 degrees at the top and angles growing clockwise on screen: 0
        // gives (0, -1) and 90 gives (1, 0).
        lightPositions.push_back ({ std::sin (radians), -std::cos (radians) });
        angle += step;
    }
}

double KnobSlider::getPointerAngle() const
{
    const auto lo = getMinimum();
    const auto hi = juce::jmax (getMaximum(), lo);
    const auto p = (float) ((getValue() - lo) / (hi - lo));
    // For example, value 2.5 in 0 to 10 over -135 to 135 gives -135 + 0.25 * 270 = -67.5.
    return startAngle + p * (endAngle - startAngle);
}

float KnobSlider::getPointerRotation() const
{
    return (float) (getPointerAngle() * degreesToRadians);
}

std::vector<KnobSlider::LightState> KnobSlider::getLightStates() const
{
    // Each state starts default-constructed, and a light that the mode does not light keeps that
    // state.
    std::vector<LightState> states (lightPositions.size());

    if (lightPositions.empty())
        return states;

    const auto lo = getMinimum();
    const auto hi = juce::jmax (getMaximum(), lo);

    // Light i decides over the cell starting at lo + i * sv and startAngle + i * sa; the
    // cells divide the range by the number of lights, while the lights themselves are
    // spread so that the last one sits on the end angle.
    const auto sv = (hi - lo) / numLights;
    // For example, 11 lights over 0 to 10 and -135 to 135 give sv = 10 / 11 and sa = 270 / 11,
    // about 24.5. Cells are therefore narrower than the 27-degree spacing of the lights.
    const auto sa = (endAngle - startAngle) / numLights;

    // The pointer angle in whole degrees, so comparisons with rounded cell angles are not upset by
    // float error.
    const auto c = roundAway ((double) (getPointerRotation() * 180.0f / juce::MathConstants<float>::pi));
    const auto v = getValue();
    // A disabled knob takes the allOff branch, which falls to the default and leaves every light
    // unlit.
    const auto mode = isEnabled() ? (int) lightMode : (int) allOff;

    auto vi = lo;
    auto ai = startAngle;

    const auto lit = [] (LightState::Image image) { return LightState { image, 1.0f, false }; };

    for (auto& state : states)
    {
        switch (mode)
        {
            case fillFromStart:
                // For example, a pointer at -67.5 gives c = -68. Cells starting at -135, -110 and
                // -86 (rounded) light; the one at -61 does not.
                if (c >= roundAway (ai))
                    state = lit (LightState::amber);
                break;

            case fillToEnd:
                if (roundAway (ai) >= c)
                    state = lit (LightState::amber);
                break;

            case bipolarRedGreen:
            case bipolar:
            case bipolarGreenRed:
            {
                const auto negative = mode == bipolarRedGreen ? LightState::red
                                    : mode == bipolar         ? LightState::amber
                                                              : LightState::green;
                const auto positive = mode == bipolarRedGreen ? LightState::green
                                    : mode == bipolar         ? LightState::amber
                                                              : LightState::red;
                // Negative values light cells up to the pointer whose start value is not above
                // zero. Values from 0 to bipolarZero light nothing.
                if (v < 0.0)
                {
                    if (! (c > roundAway (ai) || vi > 0.0))
                        state = lit (negative);
                }
                else if (v > bipolarZero)
                {
                    // A positive value lights every cell except those before the pointer that
                    // start more than one cell below zero, and those that start above zero beyond
                    // the value.
                    if (! ((c > ai && vi < -sv) || (vi > 0.0 && vi > v)))
                        state = lit (positive);
                }
                break;
            }

            case follow:
            case followRedGreen:
            case followGreenRed:
            {
                // A triangle fade that is fully lit when the pointer is on the cell's start angle
                // and falls linearly to zero one cell away. A pointer half a cell off, 12.25
                // degrees with sa = 24.5, gives 0.5.
                auto r = (ai - sa <= c && c <= ai + sa) ? 1.0 - std::abs (c - ai) / sa : 0.0;
                r = juce::jlimit (0.0, 1.0, r);

                auto image = LightState::amber;
                if (mode == followRedGreen)
                    image = v < 0.0 ? LightState::red : LightState::green;
                else if (mode == followGreenRed)
                    image = v >= 0.0 ? LightState::red : LightState::green;

                state = { image, (float) r, true };
                break;
            }

            default:
                break;
        }

        // Steps to the next cell in both value and angle.
        vi += sv;
        ai += sa;
    }

    return states;
}

void KnobSlider::drawLights (juce::Graphics& g, double scale, double radius)
{
    const auto states = getLightStates();
    // Half the light image's height in whole pixels (81 gives 40), used to centre each light on
    // its point.
    const auto h2 = lightOff.getHeight() / 2;

    for (size_t i = 0; i < states.size(); ++i)
    {
        const auto& direction = lightPositions[i];
        // Scales the light, then moves its top-left so its centre sits radius along the direction
        // from the graphics origin. The knob's centre must therefore be at that origin.
        const auto transform = juce::AffineTransform::scale ((float) scale)
                                   .translated ((float) (direction.x * radius - h2 * scale),
                                                (float) (direction.y * radius - h2 * scale));
        const auto& state = states[i];

        const auto& litImage = state.image == LightState::green ? lightOnGreen
                             : state.image == LightState::red   ? lightOnRed
                             : state.image == LightState::amber ? lightOn
                                                                : lightOff;
        const auto& litPicture = state.image == LightState::green ? lightOnGreenPicture
                               : state.image == LightState::red   ? lightOnRedPicture
                               : state.image == LightState::amber ? lightOnPicture
                                                                  : lightOffPicture;
        // Non-fading states are drawn once at the context's current opacity; an image that is none
        // of the three lit ones shows the unlit light.
        if (! state.crossFade)
        {
            litPicture.draw (g, litImage, transform);
            continue;
        }

        // The follow rings cross-fade: the unlit light first, the lit one over it.
        g.setOpacity (1.0f);
        lightOffPicture.draw (g, lightOff, transform);
        g.setOpacity (state.litOpacity);
        litPicture.draw (g, litImage, transform);
        // Restores full opacity so later drawing is not faded.
        g.setOpacity (1.0f);
    }
}

// These only pass the events on to juce::Slider.
void KnobSlider::mouseDown (const juce::MouseEvent& e) { juce::Slider::mouseDown (e); }
void KnobSlider::mouseUp (const juce::MouseEvent& e) { juce::Slider::mouseUp (e); }

bool KnobSlider::hitTest (int x, int y)
{
    const auto dx = (double) x - centreX;
    const auto dy = (double) y - centreY;
    // A click counts only inside the circle of radius hitRadius around (centreX, centreY); JUCE
    // passes clicks outside it to components underneath.
    return std::sqrt (dx * dx + dy * dy) < hitRadius;
}

void KnobSlider::enablementChanged()
{
    // The base class runs first, then the cursor follows the enabled state as in the constructor.
    juce::Slider::enablementChanged();
    setMouseCursor (isEnabled() ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
}
} // namespace qm::UIKit
