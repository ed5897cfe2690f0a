#pragma once

#include "PictureSet.h"
#include "ResizedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace qm::UIKit
{
/** Base of the kit's photographic knobs: a rotary slider whose pointer turns between two
    angles, with a circular hit area and an optional ring of lights showing the value.
    Angles are degrees clockwise from 12 o'clock; past 360 they continue on the next turn. */
class KnobSlider : public juce::Slider
{
public:
    /** How the ring of lights shows the value. The numbers are fixed (the editor's table
        uses them); any other number shows every light unlit. */
    enum LightMode : int
    {
        none = 0,
        allOff = 1,
        fillFromStart = 2,
        fillToEnd = 3,
        follow = 4,
        bipolarRedGreen = 5,
        bipolar = 6,
        bipolarGreenRed = 7,
        followRedGreen = 8,
        followGreenRed = 9
    };

    /** What one light of the ring shows: one image at full opacity, or (crossFade, the
        follow modes) the unlit image with the lit one drawn over it at litOpacity. */
    struct LightState
    {
        enum Image
        {
            off,
            amber,
            green,
            red
        };

        Image image = off;
        float litOpacity = 0.0f;
        bool crossFade = false;
    };

    ~KnobSlider() override;

    void setAngleRange (double startDegrees, double endDegrees);
    void setNumLights (int count);
    void setLightMode (LightMode mode);

    double getStartAngle() const noexcept { return startAngle; }
    double getEndAngle() const noexcept { return endAngle; }
    int getNumLights() const noexcept { return numLights; }
    LightMode getLightMode() const noexcept { return lightMode; }

    /** Unit directions of the lights, first at the start angle, last at the end angle. */
    const std::vector<juce::Point<double>>& getLightPositions() const noexcept { return lightPositions; }

    /** The pointer's angle for the current value, in degrees; linear in the value itself,
        not in the slider's skewed proportion. */
    double getPointerAngle() const;

    /** What each light shows for the current value, mode and enablement. */
    std::vector<LightState> getLightStates() const;

    juce::Point<int> getHitCentre() const noexcept { return { centreX, centreY }; }
    float getHitRadius() const noexcept { return hitRadius; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void enablementChanged() override;

protected:
    KnobSlider();

    void updateLightPositions();

    /** Draws the ring around the graphics origin, which the caller has moved to the knob's
        centre: each light scaled by scale and centred on the circle of the given radius. */
    void drawLights (juce::Graphics& g, double scale, double radius);

    /** The pointer angle in radians, clockwise, as the paint code turns its images. */
    float getPointerRotation() const;

    int centreX = 0, centreY = 0;
    float hitRadius = 0.0f;
    double startAngle = 216.0;
    double endAngle = 504.0;
    double degreesToRadians = juce::MathConstants<double>::pi / 180.0;
    LightMode lightMode = none;
    juce::Image lightOn, lightOff, lightOnGreen, lightOnRed;
    // The same four at the physical resolution of the context they are drawn into.
    PictureSet lightOnPicture, lightOffPicture, lightOnGreenPicture, lightOnRedPicture;
    int numLights = 2;
    std::vector<juce::Point<double>> lightPositions;
    std::shared_ptr<ResizedImageCache> imageCache;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobSlider)
};
} // namespace qm::UIKit
