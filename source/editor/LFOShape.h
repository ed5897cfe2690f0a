#pragma once

#include "AttachedControlBase.h"
#include "dsp/LFO.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A small square showing the waveform of one LFO shape parameter; a left click opens a
    menu of the five shapes. Redrawn every 200 ms, which is what animates the Random shape. */
class LFOShape : public juce::Component,
                 public AttachedControlBase,
                 public juce::Timer,
                 public juce::SettableTooltipClient
{
public:
    LFOShape (juce::AudioProcessorValueTreeState& stateToUse, const juce::String& parameterID);
    ~LFOShape() override;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void applyValue (float value) override;
    void timerCallback() override;

    /** What the shape menu does with its result: an item id 100 ... 104 sets the parameter
        to choice 0 ... 4 inside one gesture; 0 (dismissed) does nothing. */
    void handleMenuResult (int result);

    /** The shape shown, 1 Sine ... 5 Random. */
    int getShape() const;

    static constexpr int firstMenuItemId = 100;
    static constexpr int randomShape = 5;

    int shape = randomShape;
    juce::Random random;
    juce::CriticalSection lock; // recursive: the menu callback holds it while applyValue takes it again
    std::shared_ptr<const qm::Legacy::LFO::LookUpTables> tables;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOShape)
};
