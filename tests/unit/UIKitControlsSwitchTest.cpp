/*
 * Tests the switches, multi-switches, fader, control factory and labelled button. It pins hit
 * areas at their edges and checks that a switch toggles on release and is bound both ways to its
 * parameter through Control. Ball and thumb positions are pinned from scale factors.
 * Multi-switches must snap to whole choices. For each control type, the test checks the class,
 * cursor and attachment the factory builds. ParameterHost supplies the parameter state, and
 * getPlain and setPlain read and write plain values, so every check goes through the same path the
 * editor uses.
 */
#include "UIKitControlsTestSupport.h"
#include "uikit/ButtonWithLabel.h"
#include "uikit/Control.h"
#include "uikit/Fonts.h"
#include "uikit/HorizontalSlider.h"
#include "uikit/Knobs.h"
#include "uikit/LeftClickOnly.h"
#include "uikit/MultiSwitches.h"
#include "uikit/Switches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace qm::UIKit;
using namespace UIKitControlsTest;

TEST (UIKitControlsSwitch, HitAreasAtTheirBoundaries)
{
    VerticalSwitch vertical;
    HorizontalSwitch horizontal;
    VerticalMultiSwitch verticalMulti;
    HorizontalMultiSwitch horizontalMulti;

    struct Case
    {
        juce::Component* control;
        int x, y;
        bool accepted;
    };

    // 1000 x 1000 bounds: a fraction f is the pixel 1000 f; the inequalities are strict.
    const Case cases[] = {
        { &vertical, 500, 500, true },  { &vertical, 150, 500, false }, { &vertical, 151, 500, true },
        { &vertical, 849, 500, true },  { &vertical, 850, 500, false }, { &vertical, 500, 100, false },
        { &vertical, 500, 101, true },  { &vertical, 500, 899, true },  { &vertical, 500, 900, false },

        { &horizontal, 33, 500, false }, { &horizontal, 34, 500, true },  { &horizontal, 966, 500, true },
        { &horizontal, 967, 500, false }, { &horizontal, 500, 100, false }, { &horizontal, 500, 101, true },
        { &horizontal, 500, 899, true },  { &horizontal, 500, 900, false },

        { &verticalMulti, 150, 500, false }, { &verticalMulti, 151, 500, true }, { &verticalMulti, 849, 500, true },
        { &verticalMulti, 850, 500, false }, { &verticalMulti, 500, 33, false }, { &verticalMulti, 500, 34, true },
        { &verticalMulti, 500, 966, true },  { &verticalMulti, 500, 967, false },

        // The outer 10 % band all round belongs to whatever lies behind.
        { &horizontalMulti, 100, 500, false }, { &horizontalMulti, 101, 500, true }, { &horizontalMulti, 899, 500, true },
        { &horizontalMulti, 900, 500, false }, { &horizontalMulti, 500, 100, false }, { &horizontalMulti, 500, 101, true },
        { &horizontalMulti, 500, 899, true },  { &horizontalMulti, 500, 900, false },
    };

    for (auto* c : { (juce::Component*) &vertical, (juce::Component*) &horizontal,
                     (juce::Component*) &verticalMulti, (juce::Component*) &horizontalMulti })
        c->setBounds (0, 0, 1000, 1000);

    // The control's pointer is streamed with the coordinates so a failing row can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ (c.control->hitTest (c.x, c.y), c.accepted) << c.control << " at " << c.x << ", " << c.y;

    // At the editor's largest size a horizontal switch is 32 x 21.
    horizontal.setBounds (0, 0, 32, 21);
    EXPECT_FALSE (horizontal.hitTest (1, 10));
    EXPECT_TRUE (horizontal.hitTest (2, 10));
    EXPECT_TRUE (horizontal.hitTest (30, 10));
    EXPECT_FALSE (horizontal.hitTest (31, 10));
    EXPECT_FALSE (horizontal.hitTest (16, 2));
    EXPECT_TRUE (horizontal.hitTest (16, 3));
}

namespace
{
struct SwitchFixture
{
    // Declaration order matters: the host must exist before the control binds to its state, and
    // the control before button takes its reference.
    ParameterHost host;
    Control control { host.state, "sync", verticalSwitch };
    juce::Button& button { *control.button };
    juce::Component& component { button }; // the mouse handlers are public on juce::Component

    SwitchFixture() { button.setBounds (0, 0, 21, 32); }

    // Press, drag and release, all with the press point as the down position, so a release far
    // away still belongs to the same gesture.
    void click (juce::Point<float> press, juce::Point<float> release, juce::ModifierKeys mods)
    {
        component.mouseDown (mouseEvent (button, press, mods, press));
        component.mouseDrag (mouseEvent (button, release, mods, press, true));
        component.mouseUp (mouseEvent (button, release, mods, press, true));
    }
};
} // namespace

TEST (UIKitControlsSwitch, ToggleOnReleaseFollowsTheParameter)
{
    SwitchFixture f;
    auto& sw = dynamic_cast<VerticalSwitch&> (f.button);
    const auto c = 21.0f / 95.0f;

    ASSERT_FALSE (f.button.getToggleState());
    // With c = 21 / 95, about 0.221, the off ball sits at y of about 12.33 and the on ball at
    // about -0.44.
    EXPECT_FLOAT_EQ (sw.getBallPosition().y, 32.0f - 89.0f * c); // off: ball at the bottom

    // Pressing shows nothing: only the release toggles.
    f.component.mouseDown (mouseEvent (f.button, { 10, 16 }, leftButton, { 10, 16 }));
    EXPECT_FALSE (f.button.getToggleState());
    f.component.mouseUp (mouseEvent (f.button, { 10, 16 }, leftButton, { 10, 16 }));
    EXPECT_TRUE (f.button.getToggleState());
    EXPECT_EQ (f.host.getPlain ("sync"), 1.0f);
    EXPECT_FLOAT_EQ (sw.getBallPosition().y, -2.0f * c); // on is up

    // Released far outside the switch: still toggles.
    f.click ({ 10, 16 }, { -200, 300 }, leftButton);
    EXPECT_FALSE (f.button.getToggleState());
    EXPECT_EQ (f.host.getPlain ("sync"), 0.0f);

    // Right and middle clicks leave the switch off and the parameter at 0.
    for (const auto& mods : { rightButton, middleButton })
    {
        f.click ({ 10, 16 }, { 10, 16 }, mods);
        EXPECT_FALSE (f.button.getToggleState());
        EXPECT_EQ (f.host.getPlain ("sync"), 0.0f);
    }

    // The parameter drives the switch as well.
    f.host.setPlain ("sync", 1.0f);
    EXPECT_TRUE (f.button.getToggleState());
}

TEST (UIKitControlsSwitch, HorizontalSwitchBallEnds)
{
    ParameterHost host;
    Control control (host.state, "sync", horizontalSwitch);
    auto& sw = dynamic_cast<HorizontalSwitch&> (*control.button);
    sw.setBounds (0, 0, 32, 21);
    const auto c = 21.0f / 95.0f;

    // Off, the ball is at x of about -0.66. After the toggle, x = 32 - 90 * c, about 12.1.
    EXPECT_EQ (sw.getBallPosition(), juce::Point<float> (-3.0f * c, 2.0f * c));
    gesture (sw, { 16, 10 }, { 400, 10 }, leftButton);
    EXPECT_TRUE (sw.getToggleState());
    EXPECT_EQ (host.getPlain ("sync"), 1.0f);
    EXPECT_FLOAT_EQ (sw.getBallPosition().x, 32.0f - 90.0f * c);
    EXPECT_FLOAT_EQ (sw.getBallPosition().y, 2.0f * c);
}

TEST (UIKitControlsSwitch, MultiSwitchBallStopsAtEachChoice)
{
    ParameterHost host;
    Control vertical (host.state, "mode", verticalMultiSwitch);
    Control horizontal (host.state, "mode", horizontalMultiSwitch);
    auto& v = dynamic_cast<VerticalMultiSwitch&> (*vertical.slider);
    auto& h = dynamic_cast<HorizontalMultiSwitch&> (*horizontal.slider);
    v.setBounds (0, 0, 50, 135);
    h.setBounds (0, 0, 135, 50);

    // The mode parameter gives four choices, 0 ... 3, in whole steps.
    EXPECT_EQ (v.getMinimum(), 0.0);
    EXPECT_EQ (v.getMaximum(), 3.0);
    EXPECT_EQ (v.getInterval(), 1.0);

    const auto cv = 50.0f / 95.0f;
    const auto ch = 50.0f / 95.0f;

    for (int choice = 0; choice < 4; ++choice)
    {
        host.setPlain ("mode", (float) choice);
        ASSERT_EQ (v.getValue(), choice);
        const auto p = (float) choice / 3.0f;
        // With cv of about 0.526, the travel is 135 - 83 * cv, about 91.3. Choice 0 puts the ball
        // at y of about 89.7 and choice 3 at about -1.6. Horizontally the travel is about 89.2,
        // ending near x 87.6.
        EXPECT_FLOAT_EQ (v.getBallPosition().y, -3.0f * cv + (1.0f - p) * (135.0f - 83.0f * cv)) << choice;
        EXPECT_FLOAT_EQ (v.getBallPosition().x, 4.0f * cv);
        EXPECT_FLOAT_EQ (h.getBallPosition().x, -3.0f * ch + p * (135.0f - 87.0f * ch)) << choice;
        EXPECT_FLOAT_EQ (h.getBallPosition().y, 2.0f * ch);
    }

    // First choice at the bottom (and the left), the last at the top (and the right).
    host.setPlain ("mode", 0.0f);
    const auto bottom = v.getBallPosition().y;
    const auto left = h.getBallPosition().x;
    host.setPlain ("mode", 3.0f);
    EXPECT_GT (bottom, v.getBallPosition().y + 40.0f);
    EXPECT_LT (left, h.getBallPosition().x - 40.0f);

    // A drag between choices lands on a choice.
    host.setPlain ("mode", 0.0f);
    // The drag goes upwards from y 100 to y 10. It must raise the choice and land on a whole
    // number.
    gesture (v, { 25, 100 }, { 25, 10 }, leftButton);
    EXPECT_EQ (v.getValue(), std::round (v.getValue()));
    EXPECT_GT (host.getPlain ("mode"), 0.0f);
}

TEST (UIKitControlsSlider, ThumbFlushWithBothEdges)
{
    HorizontalSlider slider;
    slider.setRange (0.0, 1.0);

    for (auto scale : { 0.5f, 0.666f, 1.0f })
    {
        const auto w = (int) (301 * scale), h = (int) (50 * scale);
        slider.setBounds (0, 0, w, h);

        slider.setValue (0.0);
        auto thumb = slider.getThumbBounds();
        EXPECT_EQ (thumb.getX(), 0.0f) << scale;
        EXPECT_FLOAT_EQ (thumb.getHeight(), (float) h);
        // The thumb keeps a fixed aspect. At scale 0.5, h = 25 gives a width of about 39.2.
        EXPECT_FLOAT_EQ (thumb.getWidth(), 83.0f * h / 53.0f);

        slider.setValue (1.0);
        thumb = slider.getThumbBounds();
        EXPECT_LE (thumb.getRight(), (float) w) << scale;
        // At the maximum, the thumb's right edge lies within the last pixel: above w - 1 and at
        // most w.
        EXPECT_GT (thumb.getRight(), (float) w - 1.0f) << scale;
    }

    // A click does not jump the cap; a horizontal drag moves it relative to the press.
    LeftClickOnly<HorizontalSlider> wrapped;
    wrapped.setRange (0.0, 1.0);
    wrapped.setValue (0.25);
    wrapped.setBounds (0, 0, 301, 50);
    // A press and release at x 280, near the right end, leaves the value alone: a click does not
    // set the value from the pointer position.
    wrapped.mouseDown (mouseEvent (wrapped, { 280, 25 }, leftButton, { 280, 25 }));
    wrapped.mouseUp (mouseEvent (wrapped, { 280, 25 }, leftButton, { 280, 25 }));
    EXPECT_EQ (wrapped.getValue(), 0.25);
    gesture (wrapped, { 50, 25 }, { 100, 25 }, rightButton);
    EXPECT_EQ (wrapped.getValue(), 0.25);
    gesture (wrapped, { 50, 25 }, { 100, 25 }, leftButton);
    EXPECT_GT (wrapped.getValue(), 0.25);
}

TEST (UIKitControlsFactory, ClassesCursorsAndAttachmentsPerType)
{
    ParameterHost host;

    using Check = std::function<bool (juce::Component*)>;
    struct Case
    {
        ControlType type;
        const char* parameter;
        Check isKitClass;
        juce::Slider::SliderStyle style;
        juce::MouseCursor::StandardCursorType cursor;
    };

    // The null pointer only carries a type. decltype turns it into the class the check casts to.
    const auto is = [] (auto* typed) { return Check ([] (juce::Component* c) { return dynamic_cast<decltype (typed)> (c) != nullptr; }); };
    // Buttons have no slider style; their rows never read this field.
    const auto noStyle = juce::Slider::LinearHorizontal;

    const Case cases[] = {
        { smallKnobDark, "amount", is ((LeftClickOnly<SmallKnob>*) nullptr), juce::Slider::RotaryVerticalDrag, juce::MouseCursor::UpDownResizeCursor },
        { smallKnobLight, "amount", is ((LeftClickOnly<SmallKnob>*) nullptr), juce::Slider::RotaryVerticalDrag, juce::MouseCursor::UpDownResizeCursor },
        { bigKnobDark, "pan", is ((LeftClickOnly<BigKnob>*) nullptr), juce::Slider::RotaryVerticalDrag, juce::MouseCursor::UpDownResizeCursor },
        { bigKnobLight, "pan", is ((LeftClickOnly<BigKnob>*) nullptr), juce::Slider::RotaryVerticalDrag, juce::MouseCursor::UpDownResizeCursor },
        { metalKnob, "amount", is ((LeftClickOnly<MetalKnob>*) nullptr), juce::Slider::RotaryVerticalDrag, juce::MouseCursor::UpDownResizeCursor },
        { horizontalSlider, "amount", is ((LeftClickOnly<HorizontalSlider>*) nullptr), juce::Slider::RotaryHorizontalDrag, juce::MouseCursor::LeftRightResizeCursor },
        { verticalMultiSwitch, "mode", is ((LeftClickOnly<VerticalMultiSwitch>*) nullptr), juce::Slider::RotaryVerticalDrag, juce::MouseCursor::UpDownResizeCursor },
        { horizontalMultiSwitch, "mode", is ((LeftClickOnly<HorizontalMultiSwitch>*) nullptr), juce::Slider::RotaryHorizontalDrag, juce::MouseCursor::LeftRightResizeCursor },
        { verticalSwitch, "sync", is ((LeftClickOnly<VerticalSwitch>*) nullptr), noStyle, juce::MouseCursor::PointingHandCursor },
        { horizontalSwitch, "sync", is ((LeftClickOnly<HorizontalSwitch>*) nullptr), noStyle, juce::MouseCursor::PointingHandCursor },
    };

    for (const auto& c : cases)
    {
        // Reset on every pass, because a slider case below moves its parameter to the minimum.
        host.setPlain ("amount", 0.75f);
        host.setPlain ("pan", -40.0f);
        host.setPlain ("mode", 2.0f);
        host.setPlain ("sync", 1.0f);

        Control control (host.state, c.parameter, c.type);
        EXPECT_EQ (control.type, c.type);

        juce::Component* built = control.slider != nullptr ? (juce::Component*) control.slider.get()
                                                            : (juce::Component*) control.button.get();
        ASSERT_NE (built, nullptr) << c.type;
        EXPECT_TRUE (c.isKitClass (built)) << c.type;
        EXPECT_EQ (built->getMouseCursor(), juce::MouseCursor (c.cursor)) << c.type;
        EXPECT_FALSE (built->isVisible());
        EXPECT_EQ (built->getParentComponent(), nullptr);
        EXPECT_TRUE (built->getBounds().isEmpty());

        // Here numbers below 10 are taken as slider types and the rest as buttons.
        if (c.type < 10)
        {
            EXPECT_EQ (control.button, nullptr);
            EXPECT_EQ (control.buttonAttachment, nullptr);
            ASSERT_NE (control.sliderAttachment, nullptr) << c.type;
            EXPECT_EQ (control.slider->getSliderStyle(), c.style) << c.type;
            EXPECT_EQ (control.slider->getTextBoxPosition(), juce::Slider::NoTextBox);
            // The attachment loads the parameter's current value into the slider when it is built.
            EXPECT_DOUBLE_EQ (control.slider->getValue(), (double) host.getPlain (c.parameter)) << c.type;

            // And the slider moves the parameter.
            control.slider->setValue (control.slider->getMinimum(), juce::sendNotificationSync);
            EXPECT_FLOAT_EQ (host.getPlain (c.parameter), (float) control.slider->getMinimum()) << c.type;
        }
        else
        {
            EXPECT_EQ (control.slider, nullptr);
            EXPECT_EQ (control.sliderAttachment, nullptr);
            ASSERT_NE (control.buttonAttachment, nullptr);
            // The sync parameter was set to 1, so the attached button starts on.
            EXPECT_TRUE (control.button->getToggleState());
            EXPECT_EQ (control.button->getButtonText(), juce::String());
        }
    }

    // Unassigned numbers build nothing; an unknown parameter leaves the control unattached.
    for (auto unassigned : { 5, 9, 12, -1 })
    {
        Control control (host.state, "amount", (ControlType) unassigned);
        EXPECT_EQ (control.slider, nullptr);
        EXPECT_EQ (control.button, nullptr);
        EXPECT_EQ (control.sliderAttachment, nullptr);
        EXPECT_EQ (control.buttonAttachment, nullptr);
    }

    for (auto type : { smallKnobDark, verticalSwitch })
    {
        // The control is still built, just left without an attachment.
        Control control (host.state, "no_such_parameter", type);
        EXPECT_TRUE (control.slider != nullptr || control.button != nullptr);
        EXPECT_EQ (control.sliderAttachment, nullptr);
        EXPECT_EQ (control.buttonAttachment, nullptr);
    }
}

TEST (UIKitControlsFactory, LightAndDarkBodies)
{
    ParameterHost host;
    const auto centreBrightness = [&] (ControlType type, int size) {
        Control control (host.state, "amount", type);
        control.slider->setBounds (0, 0, size, size);
        // The sample point is a tenth of the size below the centre: pixel (50, 60) at size 100.
        return snapshot (*control.slider).getPixelAt (size / 2, size / 2 + size / 10).getBrightness();
    };

    EXPECT_GT (centreBrightness (smallKnobLight, 100), centreBrightness (smallKnobDark, 100) + 0.3f);
    EXPECT_GT (centreBrightness (bigKnobLight, 345), centreBrightness (bigKnobDark, 345) + 0.3f);
}

namespace
{
// A plain white icon, so any tint shows up as the tint colour exactly.
std::unique_ptr<juce::Drawable> whiteSquare()
{
    auto d = std::make_unique<juce::DrawablePath>();
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    d->setPath (p);
    d->setFill (juce::Colours::white);
    return d;
}
} // namespace

TEST (UIKitControlsButtonWithLabel, SetContentSizesToIconGapAndText)
{
    qm::ButtonWithLabel button;
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (button.getButtonText(), juce::String());

    button.setTopLeftPosition (40, 70);
    button.setContent (*whiteSquare(), "OK", juce::Colour (0xffde1919), juce::Colour (0xff0cca23));

    const juce::Font& bold = Fonts::bold;
    const auto h = bold.getHeight();
    EXPECT_EQ (h, 14.0f);
    EXPECT_EQ (button.getHeight(), 14);
    // The height is the bold font's 14. The width is the text width rounded up, plus 14 for the
    // icon and 3 for the gap.
    EXPECT_EQ (button.getWidth(), (int) (std::ceil (bold.getStringWidthFloat ("OK")) + 14.0f + 3.0f));
    // A width above 27 shows that the two-letter text adds more than 10 pixels.
    EXPECT_GT (button.getWidth(), 17 + 10);
    EXPECT_EQ (button.getPosition(), juce::Point<int> (40, 70));
    EXPECT_EQ (button.getText(), "OK");
}

TEST (UIKitControlsButtonWithLabel, DisabledLookAndHover)
{
    qm::ButtonWithLabel button;
    const juce::Colour colour (0xffde1919), hover (0xff0cca23);
    button.setContent (*whiteSquare(), "Close", colour, hover);

    const auto paint = [&] (bool highlighted) {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        button.paintButton (g, highlighted, false);
        return image;
    };

    // x starts at 17, past the 14-pixel icon and its 3-pixel gap, so only text pixels count.
    const auto maxTextAlpha = [] (const juce::Image& image) {
        int alpha = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 17; x < image.getWidth(); ++x)
                alpha = juce::jmax (alpha, (int) image.getPixelAt (x, y).getAlpha());
        return alpha;
    };

    const auto normal = paint (false);
    // (7, 7) lies inside the 10-pixel square, so it shows the icon's tint.
    EXPECT_EQ (normal.getPixelAt (7, 7), colour); // the white icon tinted
    EXPECT_EQ (maxTextAlpha (normal), 255);

    const auto hovered = paint (true);
    EXPECT_EQ (hovered.getPixelAt (7, 7), hover);

    button.setEnabled (false);
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));

    const auto disabled = paint (false);
    // Disabled, the icon keeps its red but drops to about 30 % alpha, near 76.
    EXPECT_NEAR (disabled.getPixelAt (7, 7).getAlpha(), 0.3f * 255.0f, 2.0f);
    EXPECT_NEAR (disabled.getPixelAt (7, 7).getRed(), 0xde, 2);
    // 0x4c is 76, the same 30 % applied to the text.
    EXPECT_EQ (maxTextAlpha (disabled), 0x4c);

    // Hovering a disabled button changes nothing.
    const auto disabledHover = paint (true);
    // Every pixel must match, so hovering a disabled button draws nothing extra.
    for (int y = 0; y < disabled.getHeight(); ++y)
        for (int x = 0; x < disabled.getWidth(); ++x)
            ASSERT_EQ (disabled.getPixelAt (x, y), disabledHover.getPixelAt (x, y)) << x << ", " << y;

    button.setEnabled (true);
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}
