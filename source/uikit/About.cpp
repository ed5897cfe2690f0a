/*
 * Shows the credits as an endless upward scroll. AboutScroller draws the text as white,
 * word-wrapped lines and caches the result as an image. AboutWindow moves the scroller on a 33 ms
 * timer and sets the speed each tick from the mouse state; it starts the text again below the
 * bottom once it has gone past the top. About makes the window fill its own bounds.
 * prepareAboutText fills the placeholders in the embedded text.
 */
#include "About.h"

#include "Fonts.h"

#include "BinaryData.h"

namespace qm
{
AboutScroller::AboutScroller()
{
    // Presses go to AboutWindow instead, whose mouseDown and mouseUp steer the speed.
    setInterceptsMouseClicks (false, false);
    setBufferedToImage (true);
}

AboutScroller::~AboutScroller() = default;

juce::TextLayout AboutScroller::layoutText (const juce::String& text, float maxWidth)
{
    juce::AttributedString s;
    s.setJustification (juce::Justification::left);
    s.setWordWrap (juce::AttributedString::byWord);
    s.setLineSpacing (0.0f);
    s.append (text, UIKit::Fonts::regular, juce::Colour (0xffffffffu));

    juce::TextLayout layout;
    // resized passes the width minus 20, which is negative in a window narrower than 20 pixels.
    layout.createLayout (s, juce::jmax (0.0f, maxWidth));
    return layout;
}

void AboutScroller::paint (juce::Graphics& g)
{
    layoutText (text, (float) getWidth()).draw (g, { 0.0f, 0.0f, (float) getWidth(), (float) getHeight() + 20.0f });
}

AboutWindow::AboutWindow()
{
    scroller.setVisible (true);
    addAndMakeVisible (scroller);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::mouseDown (const juce::MouseEvent& e)
{
    mouseIsDown = true;
    // A pop-up-menu click: the right button, or (as on macOS) the left button with control.
    fastForward = e.mods.isPopupMenu() || e.mods.isCtrlDown();
}

void AboutWindow::mouseUp (const juce::MouseEvent&)
{
    mouseIsDown = false;
}

void AboutWindow::visibilityChanged()
{
    if (isTimerRunning())
        stopTimer();
    else
        startTimer (timerIntervalMs);
}

void AboutWindow::resized()
{
    const auto width = getWidth() - 20;
    const auto layout = AboutScroller::layoutText (scroller.text, (float) width);

    // Every resize restarts the scroll with the text just below the bottom edge.
    scrollY = (float) getHeight();
    scroller.setBounds (0, (int) scrollY, width, (int) (layout.getHeight() + 20.0f));
}

void AboutWindow::timerCallback()
{
    constexpr float step = 0.05f;
    constexpr float cruise = 0.5f;
    constexpr float fastLimit = 1.666f;

    // Speed changes by 0.05 per tick: fast-forward climbs from 0.5 to about 1.7 in 24 ticks, and a
    // plain hold brings 0.5 down to 0 in 10 ticks.
    if (mouseIsDown && fastForward)
    {
        if (speed < fastLimit)
            speed += step;
    }
    else if (mouseIsDown)
    {
        if (speed > 0.0f)
            speed = juce::jmax (0.0f, speed - step);
    }
    else if (speed < cruise)
    {
        speed = juce::jmin (cruise, speed + step);
    }
    else if (speed > cruise)
    {
        speed = juce::jmax (cruise, speed - step);
    }

    scrollY -= speed;

    // The text wraps only after its whole height has passed above the top.
    if (scrollY < (float) -scroller.getHeight())
        scrollY = (float) getHeight();

    // Truncating to whole pixels leaves the fraction in scrollY, so speeds below one pixel per
    // tick still add up.
    scroller.setBounds (0, (int) scrollY, scroller.getWidth(), scroller.getHeight());
    repaint();
}

About::About()
{
    window.setVisible (true);
    addAndMakeVisible (window);
}

About::~About() = default;

void About::resized()
{
    window.setBounds (0, 0, getWidth(), getHeight());
}

juce::String prepareAboutText (const juce::String& rawText, const juce::String& versionString,
                               juce::AudioProcessor::WrapperType wrapperType)
{
    const juce::String vstLine = wrapperType == juce::AudioProcessor::wrapperType_VST3
                                     ? "VST is a trademark of Steinberg Media Technologies GmbH, registered in Europe and other countries.\n"
                                     : "";

    return rawText.replace ("{{versionString}}", "v" + versionString).replace ("{{VST}}", vstLine);
}

juce::String prepareAboutText (juce::AudioProcessor::WrapperType wrapperType)
{
    const auto raw = juce::String::fromUTF8 (BinaryData::about_txt, BinaryData::about_txtSize);
    return prepareAboutText (raw, LUMERANT_VERSION_STRING, wrapperType);
}
} // namespace qm
