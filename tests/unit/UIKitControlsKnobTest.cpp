/*
 * Tests the rotary knobs through their public state rather than only their pixels. getLightStates
 * reports, for each light, an image, a lit opacity and a cross-fade flag, decided by light mode,
 * range, angle range and enablement. ringPattern turns that report into a string, so each row of
 * ringCases states one mode's expected ring. The remaining tests pin the pointer angle, the light
 * directions, the circular hit area scaled from the artwork, left-button-only dragging, how a
 * disabled knob looks, the big knob's rotating marker, and that the green and red light images are
 * hue turns of the amber one.
 */
#include "UIKitControlsTestSupport.h"
#include "uikit/Knobs.h"
#include "uikit/LeftClickOnly.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qm::UIKit;
using namespace UIKitControlsTest;

namespace
{
using LS = KnobSlider::LightState;

/** One character per light: '.' unlit, 'a' amber, 'g' green, 'r' red. */
std::string ringPattern (const KnobSlider& knob)
{
    std::string pattern;
    for (const auto& s : knob.getLightStates())
    {
        // Only the follow modes cross-fade, so every ring mode checked here must report no
        // cross-fade.
        EXPECT_FALSE (s.crossFade);
        // A light with a coloured image but zero opacity still reads as unlit.
        if (s.image == LS::off || s.litOpacity == 0.0f)
            pattern += '.';
        else
            pattern += s.image == LS::amber ? 'a' : s.image == LS::green ? 'g' : 'r';
    }
    return pattern;
}

std::string repeated (char c, int n) { return std::string ((size_t) n, c); }

struct RingCase
{
    const char* what;
    double lo, hi;
    int lights;
    double start, end;
    // Held as an int so a row can carry a number outside the enum, such as 42.
    int mode;
    double value;
    bool enabled;
    std::string expected;
};

// The default angle range is 216 ... 504: with 15 lights the middle one (index 7) sits at
// 12 o'clock, and the cells are 19.2 degrees and 13.33 value units wide over -100 ... 100.
const RingCase ringCases[] = {
    { "fill from start, minimum: only the first", 0, 1, 45, 225, 495, KnobSlider::fillFromStart, 0.0, true, "a" + repeated ('.', 44) },
    { "fill from start, maximum: all", 0, 1, 45, 225, 495, KnobSlider::fillFromStart, 1.0, true, repeated ('a', 45) },
    { "fill from start, disabled at maximum", 0, 1, 45, 225, 495, KnobSlider::fillFromStart, 1.0, false, repeated ('.', 45) },
    { "fill to end, half way", 0, 1, 5, 216, 504, KnobSlider::fillToEnd, 0.5, true, "...aa" },
    { "fill to end, minimum", 0, 1, 5, 216, 504, KnobSlider::fillToEnd, 0.0, true, "aaaaa" },
    { "bipolar at 0", -100, 100, 15, 216, 504, KnobSlider::bipolar, 0.0, true, repeated ('.', 15) },
    { "bipolar just above 0 counts as 0", -100, 100, 15, 216, 504, KnobSlider::bipolar, 0.000001, true, repeated ('.', 15) },
    { "bipolar at +1: the 12 o'clock light", -100, 100, 15, 216, 504, KnobSlider::bipolar, 1.0, true, ".......a......." },
    { "bipolar at -1: none", -100, 100, 15, 216, 504, KnobSlider::bipolar, -1.0, true, repeated ('.', 15) },
    { "bipolar at -50: pointer up to 12 o'clock", -100, 100, 15, 216, 504, KnobSlider::bipolar, -50.0, true, "....aaaa......." },
    { "bipolar at -100", -100, 100, 15, 216, 504, KnobSlider::bipolar, -100.0, true, "aaaaaaaa......." },
    { "bipolar at +100", -100, 100, 15, 216, 504, KnobSlider::bipolar, 100.0, true, ".......aaaaaaaa" },
    { "red-green below zero is red", -100, 100, 15, 216, 504, KnobSlider::bipolarRedGreen, -50.0, true, "....rrrr......." },
    { "red-green above zero is green", -100, 100, 15, 216, 504, KnobSlider::bipolarRedGreen, 50.0, true, ".......ggggg..." },
    { "green-red below zero is green", -100, 100, 15, 216, 504, KnobSlider::bipolarGreenRed, -50.0, true, "....gggg......." },
    { "green-red above zero is red", -100, 100, 15, 216, 504, KnobSlider::bipolarGreenRed, 50.0, true, ".......rrrrr..." },
    { "bipolar disabled", -100, 100, 15, 216, 504, KnobSlider::bipolar, -50.0, false, repeated ('.', 15) },
    { "all off", 0, 1, 15, 585, 855, KnobSlider::allOff, 1.0, true, repeated ('.', 15) },
    { "unknown mode draws unlit", 0, 1, 15, 585, 855, 42, 1.0, true, repeated ('.', 15) },
    { "one light, fill from start at minimum", 0, 1, 1, 216, 504, KnobSlider::fillFromStart, 0.0, true, "a" },
    { "no lights", 0, 1, 0, 216, 504, KnobSlider::fillFromStart, 1.0, true, "" },
};

/** A small knob set up as the editor does: range, angles, lights, mode, bounds. */
struct KnobFixture
{
    // The setters run in the editor's order. The value is set after setRange because a juce Slider
    // clamps setValue to the range in force at the time: -100 set before the range is widened
    // would be stored as the default minimum.
    explicit KnobFixture (const RingCase& c) : knob (false)
    {
        knob.setRange (c.lo, c.hi);
        knob.setAngleRange (c.start, c.end);
        knob.setNumLights (c.lights);
        // The cast lets the unknown mode 42 reach the knob unchanged.
        knob.setLightMode ((KnobSlider::LightMode) c.mode);
        knob.setBounds (0, 0, 100, 100);
        knob.setValue (c.value, juce::dontSendNotification);
        knob.setEnabled (c.enabled);
    }

    SmallKnob knob;
};
} // namespace

TEST (UIKitControlsKnob, RingDecisionsPerMode)
{
    // Each row builds a fresh fixture, so no setting leaks from one case to the next.
    for (const auto& c : ringCases)
    {
        KnobFixture f (c);
        EXPECT_EQ (ringPattern (f.knob), c.expected) << c.what;
    }
}

TEST (UIKitControlsKnob, FollowCrossFadesBetweenNeighbours)
{
    SmallKnob knob (false);
    knob.setRange (0.0, 1.0);
    knob.setNumLights (15); // cells of 19.2 degrees from 216; cell 5 starts at exactly 312
    knob.setLightMode (KnobSlider::follow);

    const auto litOpacities = [&] {
        std::vector<float> r;
        for (const auto& s : knob.getLightStates())
        {
            EXPECT_TRUE (s.crossFade);
            EXPECT_EQ (s.image, LS::amber);
            r.push_back (s.litOpacity);
        }
        return r;
    };

    // With the default 0 ... 1 range over 216 ... 504, that is 288 degrees per unit, so 96 / 288
    // puts the pointer 96 degrees past 216.
    knob.setValue (96.0 / 288.0); // pointer at 312 degrees
    auto r = litOpacities();
    EXPECT_FLOAT_EQ (r[5], 1.0f);
    for (size_t i = 0; i < r.size(); ++i)
    {
        if (i != 5)
        {
            // Every other light may only keep a rounding residue.
            EXPECT_NEAR (r[i], 0.0f, 1.0e-6f) << i;
        }
    }

    knob.setValue (86.0 / 288.0); // pointer at 302 degrees, between cells 4 (292.8) and 5
    r = litOpacities();
    // Opacity falls linearly with distance from a cell's start. 302 is 9.2 degrees past cell 4 and
    // 10 degrees before cell 5, so the pair gets 0.521 and 0.479, which sum to 1.
    EXPECT_NEAR (r[4], 1.0f - 9.2f / 19.2f, 1.0e-5f);
    EXPECT_NEAR (r[5], 1.0f - 10.0f / 19.2f, 1.0e-5f);
    EXPECT_NEAR (r[4] + r[5], 1.0f, 1.0e-5f);
    for (size_t i = 0; i < r.size(); ++i)
    {
        if (i != 4 && i != 5)
        {
            EXPECT_EQ (r[i], 0.0f) << i;
        }
    }

    // The coloured follow modes pick their image by the value's sign.
    knob.setRange (-1.0, 1.0);
    knob.setValue (-0.5);
    knob.setLightMode (KnobSlider::followRedGreen);
    EXPECT_EQ (knob.getLightStates()[0].image, LS::red);
    knob.setLightMode (KnobSlider::followGreenRed);
    EXPECT_EQ (knob.getLightStates()[0].image, LS::green);
    // At exactly 0, followGreenRed shows red and followRedGreen shows green: zero counts as the
    // positive side.
    knob.setValue (0.0);
    EXPECT_EQ (knob.getLightStates()[0].image, LS::red);
    knob.setLightMode (KnobSlider::followRedGreen);
    EXPECT_EQ (knob.getLightStates()[0].image, LS::green);

    // Disabling overrides the mode and turns every light's image off.
    knob.setEnabled (false);
    for (const auto& s : knob.getLightStates())
        EXPECT_EQ (s.image, LS::off);
}

TEST (UIKitControlsKnob, PointerAngleAtRangeEndsAndLinearInValue)
{
    SmallKnob knob (false);
    // A skew of 0.25 bends the slider's proportional mapping, but the pointer stays linear in
    // value: 5 of 0 ... 10 lands at 216 + 144 = 360.
    knob.setNormalisableRange ({ 0.0, 10.0, 0.0, 0.25 }); // skewed: the pointer must ignore it

    knob.setValue (0.0);
    EXPECT_DOUBLE_EQ (knob.getPointerAngle(), 216.0); // 7 o'clock
    knob.setValue (10.0);
    EXPECT_DOUBLE_EQ (knob.getPointerAngle(), 504.0); // 5 o'clock, on the next turn
    knob.setValue (5.0);
    EXPECT_DOUBLE_EQ (knob.getPointerAngle(), 360.0);

    // The angles are used as given, not reduced modulo 360; 585 ... 855 is the 225 ... 495 span
    // one turn on.
    knob.setAngleRange (585.0, 855.0);
    knob.setValue (0.0);
    EXPECT_DOUBLE_EQ (knob.getPointerAngle(), 585.0);
    knob.setValue (10.0);
    EXPECT_DOUBLE_EQ (knob.getPointerAngle(), 855.0);
}

TEST (UIKitControlsKnob, LightPositionsRunFromStartToEndAngle)
{
    MetalKnob knob;
    // A unit direction with x = sin and y = -cos puts 0 degrees at 12 o'clock, and angles grow
    // clockwise on screen, where y points down.
    const auto expectDirection = [] (juce::Point<double> p, double degrees) {
        const auto r = degrees * juce::MathConstants<double>::pi / 180.0;
        EXPECT_NEAR (p.x, std::sin (r), 1.0e-9) << degrees;
        EXPECT_NEAR (p.y, -std::cos (r), 1.0e-9) << degrees;
    };

    ASSERT_EQ (knob.getLightPositions().size(), 2u); // the default two lights
    expectDirection (knob.getLightPositions()[0], 216.0);
    expectDirection (knob.getLightPositions()[1], 504.0);

    knob.setAngleRange (210.0, 450.0);
    // Five lights over 240 degrees sit 60 degrees apart, both ends included.
    knob.setNumLights (5);
    ASSERT_EQ (knob.getLightPositions().size(), 5u);
    for (int i = 0; i < 5; ++i)
        expectDirection (knob.getLightPositions()[(size_t) i], 210.0 + i * 60.0);
    EXPECT_NEAR (knob.getLightPositions()[4].x, 1.0, 1.0e-9); // 450 degrees is 3 o'clock

    // A single light sits at the start angle.
    knob.setNumLights (1);
    ASSERT_EQ (knob.getLightPositions().size(), 1u);
    expectDirection (knob.getLightPositions()[0], 210.0);

    // With zero lights the list is empty.
    knob.setNumLights (0);
    EXPECT_TRUE (knob.getLightPositions().empty());
}

TEST (UIKitControlsKnob, HitCircleBoundaries)
{
    SmallKnob small (false);
    BigKnob big (false);
    MetalKnob metal;

    struct Case
    {
        KnobSlider* knob;
        int size;
        int centre, radius; // from the artwork: (int) (half side * s), (int) (125, 165 or 125 * s)
    };

    // Worked through: small at 100 gives (int) (125 * 100 / 361) = 34; big at 345 gives (int) (165
    // * 345 / 800) = 71 and centre (int) 172.5 = 172; metal at 255 gives (int) (125 * 255 / 370) =
    // 86.
    const Case cases[] = {
        { &small, 100, 50, 34 },   // s = 100 / 361
        { &small, 361, 180, 125 }, // 1:1
        { &big, 345, 172, 71 },    // c = 345 / 800
        { &big, 172, 86, 35 },
        { &metal, 255, 127, 86 },  // s = 255 / 370
        { &metal, 127, 63, 42 },
    };

    for (const auto& c : cases)
    {
        c.knob->setBounds (0, 0, c.size, c.size);
        EXPECT_EQ (c.knob->getHitCentre(), juce::Point<int> (c.centre, c.centre)) << c.size;
        EXPECT_EQ (c.knob->getHitRadius(), (float) c.radius) << c.size;

        const auto x = c.centre, y = c.centre, r = c.radius;
        EXPECT_TRUE (c.knob->hitTest (x, y));
        EXPECT_TRUE (c.knob->hitTest (x + r - 1, y));
        // The test is strict: a point r - 1 from the centre is inside, a point at distance r is
        // not.
        EXPECT_FALSE (c.knob->hitTest (x + r, y)); // on the circle is outside
        EXPECT_FALSE (c.knob->hitTest (x, y - r));
        EXPECT_TRUE (c.knob->hitTest (x, y - r + 1));
        EXPECT_FALSE (c.knob->hitTest (0, 0)); // a corner of the bounds
        EXPECT_FALSE (c.knob->hitTest (c.size - 1, c.size - 1));
    }
}

TEST (UIKitControlsKnob, OnlyLeftButtonGesturesTurnAKnob)
{
    LeftClickOnly<SmallKnob> small (false);
    LeftClickOnly<BigKnob> big (true);
    LeftClickOnly<MetalKnob> metal;

    // Each wrapper is used through the KnobSlider base, so one loop covers all three kinds.
    for (KnobSlider* knob : { (KnobSlider*) &small, (KnobSlider*) &big, (KnobSlider*) &metal })
    {
        knob->setRange (0.0, 1.0);
        knob->setValue (0.5);
        knob->setBounds (0, 0, 200, 200);

        for (const auto& button : { rightButton, middleButton })
        {
            // The drag goes straight up by 80 pixels. With right and middle buttons the value must
            // stay at 0.5.
            gesture (*knob, { 100, 100 }, { 100, 20 }, button);
            EXPECT_EQ (knob->getValue(), 0.5);
        }

        gesture (*knob, { 100, 100 }, { 100, 20 }, leftButton); // upwards increases
        EXPECT_GT (knob->getValue(), 0.5);
    }
}

TEST (UIKitControlsKnob, EnablementLooks)
{
    SmallKnob small (false);
    BigKnob big (false);
    const juce::MouseCursor upDown (juce::MouseCursor::UpDownResizeCursor);

    EXPECT_EQ (small.getMouseCursor(), upDown);
    EXPECT_EQ (small.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (small.getTextBoxPosition(), juce::Slider::NoTextBox);

    small.setEnabled (false);
    // A disabled small knob drops the drag cursor.
    EXPECT_EQ (small.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    small.setEnabled (true);
    EXPECT_EQ (small.getMouseCursor(), upDown);

    // A disabled ancestor disables the knob too.
    juce::Component parent;
    // The knob is added hidden. Only enablement is inherited from the parent here.
    parent.addChildComponent (big);
    EXPECT_EQ (big.getMarker().getAlpha(), 1.0f);
    parent.setEnabled (false);
    // 0.25 is stored as 64 / 255, about 0.251, hence the tolerance of one step.
    EXPECT_NEAR (big.getMarker().getAlpha(), 0.25f, 1.0f / 255.0f); // stored as 64 of 255
    EXPECT_EQ (big.getMouseCursor(), upDown); // the big knob keeps its cursor
    parent.setEnabled (true);
    EXPECT_EQ (big.getMarker().getAlpha(), 1.0f);
}

TEST (UIKitControlsKnob, BigKnobMarkerTurnsAboutTheKnobCentre)
{
    BigKnob knob (false);
    knob.setRange (0.0, 1.0);
    knob.setBounds (0, 0, 345, 345);

    const auto& marker = knob.getMarker();
    // Worked through: (int) (405 * 345 / 800) = (int) 174.66 = 174, and centring in 345 gives (345
    // - 174) / 2 = 85.5, truncated to 85.
    EXPECT_EQ (marker.getBounds(), juce::Rectangle<int> (85, 85, 174, 174)); // e = (int) (405 * 345 / 800), centred
    bool self = true, children = true;
    marker.getInterceptsMouseClicks (self, children);
    // The marker lets clicks pass, so a press on it still reaches the knob underneath.
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    for (auto value : { 0.0, 0.25, 1.0 })
    {
        // Sent synchronously, so the marker's transform is read only after the value change has
        // been handled.
        knob.setValue (value, juce::sendNotificationSync);
        const auto c = 345.0f / 800.0f;
        const auto expected = juce::AffineTransform::rotation ((float) (knob.getPointerAngle() * juce::MathConstants<double>::pi / 180.0),
                                                               400.0f * c, 400.0f * c);
        const auto actual = marker.getTransform();
        EXPECT_NEAR (actual.mat00, expected.mat00, 1.0e-6f);
        EXPECT_NEAR (actual.mat01, expected.mat01, 1.0e-6f);
        // The translation terms are products of the pivot, about 172, with sines and cosines, so
        // they get a looser tolerance than the rotation terms.
        EXPECT_NEAR (actual.mat02, expected.mat02, 1.0e-4f);
        EXPECT_NEAR (actual.mat12, expected.mat12, 1.0e-4f);
    }
}

TEST (UIKitControlsKnob, DisabledPointerDrawsAtAQuarter)
{
    // The region above the centre holds the pointer dot at 12 o'clock; at 7 o'clock it holds
    // only the body. The red-over-blue excess of the dot over the body scales with opacity.
    SmallKnob knob (false);
    knob.setRange (0.0, 1.0);
    knob.setBounds (0, 0, 361, 361);

    // Sums red minus blue over the box x 120 ... 239, y 0 ... 179, which sits above the centre of
    // a 361-pixel knob.
    const auto redExcess = [&] {
        const auto image = snapshot (knob);
        double sum = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 120; x < 240; ++x)
            {
                const auto p = image.getPixelAt (x, y);
                sum += (int) p.getRed() - (int) p.getBlue();
            }
        return sum;
    };

    knob.setValue (0.0);
    // At value 0 the pointer is at 7 o'clock, outside the box, so this sum is the body alone;
    // subtracting it leaves the dot's contribution.
    const auto body = redExcess();
    knob.setValue (0.5); // pointer straight up
    const auto enabled = redExcess() - body;
    knob.setEnabled (false);
    const auto disabled = redExcess() - body;

    ASSERT_GT (enabled, 1000.0);
    // A disabled knob draws the dot at a quarter of its enabled excess, within 0.03.
    EXPECT_NEAR (disabled / enabled, 0.25, 0.03);
}

namespace
{
// The using-declarations make the knob's light images reachable for inspection.
struct KnobImages : SmallKnob
{
    KnobImages() : SmallKnob (false) {}
    using KnobSlider::lightOff;
    using KnobSlider::lightOn;
    using KnobSlider::lightOnGreen;
    using KnobSlider::lightOnRed;
};

/** Hue in degrees of the light's brightest, most saturated pixel. */
float hueOfLight (const juce::Image& image)
{
    juce::Colour best;
    // Starting below any possible score means the first pixel is always taken, even in a fully
    // transparent image.
    float score = -1.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Saturation times brightness times alpha favours vivid, opaque pixels over dim edges
            // and grey halo.
            const auto s = c.getSaturation() * c.getBrightness() * c.getFloatAlpha();
            if (s > score)
            {
                score = s;
                best = c;
            }
        }
    return best.getHue() * 360.0f;
}
} // namespace

TEST (UIKitControlsKnob, GreenAndRedLightsAreTheAmberOneTurned)
{
    KnobImages knob;
    ASSERT_EQ (knob.lightOn.getWidth(), 81);
    // juce::Image equality compares shared pixel data, so false here means the turned images are
    // separate copies.
    EXPECT_FALSE (knob.lightOnGreen == knob.lightOn); // each its own pixels
    EXPECT_FALSE (knob.lightOnRed == knob.lightOn);

    const auto amber = hueOfLight (knob.lightOn);
    EXPECT_NEAR (amber, 37.0f, 6.0f);
    // With amber near 37 degrees, green should sit near 117 and red near 12, each within 2
    // degrees.
    EXPECT_NEAR (hueOfLight (knob.lightOnGreen), amber + 80.0f, 2.0f);
    EXPECT_NEAR (hueOfLight (knob.lightOnRed), amber - 25.0f, 2.0f);

    // Alpha is kept.
    for (int i = 0; i < 81; i += 4)
        EXPECT_EQ (knob.lightOnGreen.getPixelAt (i, i).getAlpha(), knob.lightOn.getPixelAt (i, i).getAlpha());
}
