#pragma once

#include "uikit/PictureSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The delay type selector: shows "Straight", "Dotted" or "Triplet" as one frame of the
    delay-type strip and changes with a vertical drag (up raises the value). Used wrapped in
    qm::LeftClickOnly. */
class DelayTypeSlider : public juce::Slider
{
public:
    DelayTypeSlider();
    ~DelayTypeSlider() override;

    void paint (juce::Graphics&) override;

    // The strip is 185 x 174: three 185 x 58 frames, value 0 at the top.
    static constexpr int frameWidth = 185;
    static constexpr int frameHeight = 58;

    juce::Image stripImage;
    qm::UIKit::PictureSet stripPicture;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayTypeSlider)
};
