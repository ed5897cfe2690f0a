/*
 * Three rotary knobs built on KnobSlider. Each one draws its photographic artwork scaled from a
 * fixed artwork size to the component's width. resized fills in the centre and hit radius that
 * KnobSlider keeps for its circular hit area. paint draws the body, then the turning parts, then
 * the ring of lights around a centre moved to the origin, unless the light mode is none. The small
 * and metal knobs turn their pointer images inside paint, while the big knob turns a child marker
 * component whose transform is rebuilt on every value change and every resize.
 */
#include "Knobs.h"

#include "KitImages.h"
#include "KitPictures.h"

namespace qm::UIKit
{
namespace
{
// Disabled knobs show their pointer dimmed to a quarter.
constexpr float disabledPointerOpacity = 0.25f;

// Artwork sizes in pixels; every length below is measured on that artwork.
constexpr double smallSize = 361.0;
constexpr double metalSize = 370.0;
constexpr double bigSize = 800.0;
constexpr double bigMarkerSize = 405.0;
} // namespace

//==============================================================================
SmallKnob::SmallKnob (bool lightBodyWanted)
    : pointer (KitImages::smallPointer()),
      darkBody (KitImages::smallDarkBody()),
      lightBody (KitImages::smallLightBody()),
      pointerPicture (KitPictures::smallPointer()),
      darkBodyPicture (KitPictures::smallDarkBody()),
      lightBodyPicture (KitPictures::smallLightBody()),
      light (lightBodyWanted)
{
}

SmallKnob::~SmallKnob() = default;

void SmallKnob::resized()
{
    const auto s = getWidth() / smallSize;
    // At a width of 722, s is 2, so the centre is 361 and the radius 250; fractions are truncated,
    // so 180.5 at a width of 361 becomes 180.
    centreX = centreY = (int) (180.5 * s);
    hitRadius = (float) (int) (125.0 * s);
}

void SmallKnob::paint (juce::Graphics& g)
{
    const auto s = getWidth() / smallSize;
    (light ? lightBodyPicture : darkBodyPicture).draw (g, light ? lightBody : darkBody, 0, 0, getWidth(), getHeight(),
                                                       0, 0, (int) smallSize, (int) smallSize);

    g.setOpacity (isEnabled() ? 1.0f : disabledPointerOpacity);
    pointerPicture.draw (g, pointer, juce::AffineTransform::scale ((float) s)
                                         .rotated (getPointerRotation(), (float) (180.5 * s), (float) (180.5 * s)));
    // Resetting the opacity keeps the lights drawn next from being dimmed with the pointer.
    g.setOpacity (1.0f);

    if (lightMode != none)
    {
        // drawLights expects the origin at the knob's centre, and the shift lasts for the rest of
        // this paint.
        g.setOrigin ((int) (180.5 * s), (int) (180.5 * s));
        drawLights (g, s, 112.5 * s);
    }
}

//==============================================================================
BigKnob::Marker::Marker() : image (KitImages::bigMarker()), picture (KitPictures::bigMarker()) {}

BigKnob::Marker::~Marker() = default;

void BigKnob::Marker::paint (juce::Graphics& g)
{
    picture.draw (g, image, 0, 0, getWidth(), getHeight(), 0, 0, (int) bigMarkerSize, (int) bigMarkerSize);
}

BigKnob::BigKnob (bool lightBodyWanted)
    : darkBodyPicture (KitPictures::bigDarkBody()),
      lightBodyPicture (KitPictures::bigLightBody())
{
    // The marker ignores clicks, so presses over it reach the slider and its hit test.
    marker.setInterceptsMouseClicks (false, false);
    marker.setVisible (true);
    addAndMakeVisible (marker);

    darkBody = KitImages::bigDarkBody();
    lightBody = KitImages::bigLightBody();
    light = lightBodyWanted;

    // The marker turns only through this callback and resized; assigning onValueChange elsewhere
    // replaces this lambda and leaves the marker at its old angle.
    onValueChange = [this] { updateMarkerTransform(); };
}

BigKnob::~BigKnob() = default;

void BigKnob::updateMarkerTransform()
{
    const auto c = getWidth() / bigSize;
    // The pivot (400c, 400c) is the knob's centre in the knob's own coordinates, where a child's
    // component transform applies, so the centred marker turns in place.
    marker.setTransform (juce::AffineTransform::rotation (getPointerRotation(), (float) (400.0 * c), (float) (400.0 * c)));
}

void BigKnob::enablementChanged()
{
    // Only the marker dims; the cursor stays as it is.
    juce::Slider::enablementChanged();
    marker.setAlpha (isEnabled() ? 1.0f : 0.25f);
}

void BigKnob::resized()
{
    const auto c = getWidth() / bigSize;
    centreX = centreY = (int) (400.0 * c);
    hitRadius = (float) (int) (165.0 * c);

    const auto e = (int) (bigMarkerSize * c);
    marker.setBounds ((int) ((getWidth() - e) * 0.5), (int) ((getHeight() - e) * 0.5), e, e);
    // The pivot depends on the width, so the transform is rebuilt for every new size.
    updateMarkerTransform();
}

void BigKnob::paint (juce::Graphics& g)
{
    const auto c = getWidth() / bigSize;
    (light ? lightBodyPicture : darkBodyPicture).draw (g, light ? lightBody : darkBody, 0, 0, getWidth(), getHeight(),
                                                       0, 0, (int) bigSize, (int) bigSize);

    if (lightMode != none)
    {
        g.setOrigin ((int) (400.0 * c), (int) (400.0 * c));
        drawLights (g, c, 180.0 * c);
    }
}

//==============================================================================
MetalKnob::MetalKnob()
    : indicator (KitImages::metalIndicator()),
      cap (KitImages::metalCap()),
      base (KitImages::metalBase()),
      indicatorPicture (KitPictures::metalIndicator()),
      capPicture (KitPictures::metalCap()),
      basePicture (KitPictures::metalBase())
{
}

MetalKnob::~MetalKnob() = default;

void MetalKnob::resized()
{
    const auto s = getWidth() / metalSize;
    centreX = centreY = (int) (185.0 * s);
    hitRadius = (float) (int) (125.0 * s);
}

void MetalKnob::paint (juce::Graphics& g)
{
    const auto s = getWidth() / metalSize;
    basePicture.draw (g, base, 0, 0, getWidth(), getHeight(), 0, 0, (int) metalSize, (int) metalSize);

    // Cap and indicator share one transform, so the dot stays fixed on the turning cap.
    const auto turn = juce::AffineTransform::scale ((float) s)
                          .rotated (getPointerRotation(), (float) (185.0 * s), (float) (185.0 * s));
    capPicture.draw (g, cap, turn);

    if (showIndicator)
    {
        g.setOpacity (isEnabled() ? 1.0f : disabledPointerOpacity);
        indicatorPicture.draw (g, indicator, turn);
        g.setOpacity (1.0f);
    }

    if (lightMode != none)
    {
        g.setOrigin ((int) (185.0 * s), (int) (185.0 * s));
        // The metal knob's lights are drawn at half the scale the other knobs pass.
        drawLights (g, 0.5 * s, 145.0 * s);
    }
}
} // namespace qm::UIKit
