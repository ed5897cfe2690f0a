#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace qm
{
/** The credits text, buffered to an image so that scrolling only moves a cached picture.
    Clicks pass through to the window behind it. */
class AboutScroller : public juce::Component
{
public:
    AboutScroller();
    ~AboutScroller() override;

    void paint (juce::Graphics&) override;

    /** Lays out a text as the about panel shows it: regular kit face at 14, white, wrapped
        by word at the given width. */
    static juce::TextLayout layoutText (const juce::String& text, float maxWidth);

    juce::String text;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutScroller)
};

/** Scrolls the credits upwards in an endless loop, 0.5 pixels per 33 ms tick. Holding the
    left button slows the text to a stop; a pop-up-menu click (right, or control-left) speeds
    it up to about 1.7 pixels per tick. */
class AboutWindow : public juce::Component,
                    private juce::Timer
{
public:
    AboutWindow();
    ~AboutWindow() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void resized() override;
    void timerCallback() override;

    static constexpr int timerIntervalMs = 33;

    AboutScroller scroller;
    float scrollY = 0.0f;       // top of the scroller, window coordinates
    float speed = 0.0f;         // pixels per tick, upwards
    bool mouseIsDown = false;
    bool fastForward = false;   // the held press is a pop-up-menu click

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
};

/** The about panel the editor shows in its modal overlay: a plain holder of the window. */
class About : public juce::Component
{
public:
    About();
    ~About() override;

    void resized() override;

    AboutWindow window;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (About)
};

/** The embedded credits text with "{{versionString}}" replaced by "v" and the version, and
    "{{VST}}" by the Steinberg trademark line in a VST3 build, by nothing otherwise. */
juce::String prepareAboutText (const juce::String& rawText, const juce::String& versionString,
                               juce::AudioProcessor::WrapperType wrapperType);

/** prepareAboutText applied to the embedded about_txt resource and this build's version. */
juce::String prepareAboutText (juce::AudioProcessor::WrapperType wrapperType);
} // namespace qm
