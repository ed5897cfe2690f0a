#pragma once

#include "uikit/PictureSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

class LumerantDelayAudioProcessor;

/** The feedback limiter LED: dark while the limiter switch is off, lit while it is on, and
    cross-fading to a warmer colour while the limiter acts. Polls the processor's
    limiterActive flag every 40 ms; display only, it never takes the mouse. */
class LimiterLight : public juce::Component,
                     public juce::Timer
{
public:
    explicit LimiterLight (LumerantDelayAudioProcessor& processorToWatch);
    ~LimiterLight() override;

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    static constexpr int timerIntervalMs = 40;
    static constexpr int holdTicksPerEvent = 10; // 0.4 s after the last limiting

    juce::Image offImage;
    juce::Image onImage;
    juce::Image activeImage;
    qm::UIKit::PictureSet offPicture, onPicture, activePicture;
    float brightness = 0.0f;      // 0 shows onImage, 1 activeImage
    bool limiterEnabled = false;  // set by the editor from the limiter switch
    int holdTicks = 0;
    LumerantDelayAudioProcessor& processor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LimiterLight)
};
