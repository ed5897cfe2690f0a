#pragma once

#include "PictureSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qm::UIKit
{
/** A fader: a ribbed metal cap in a groove. The cap fills the height and travels from flush
    with the left edge (minimum) to flush with the right edge (maximum); the groove's ends sit
    under the cap's centre at either end. Horizontal drags move the value relative to the
    press, so a click does not jump the cap to the mouse. */
class HorizontalSlider : public juce::Slider
{
public:
    HorizontalSlider();
    ~HorizontalSlider() override;

    void paint (juce::Graphics& g) override;

    /** Where the cap is drawn for the current value, in component pixels. */
    juce::Rectangle<float> getThumbBounds() const;

private:
    juce::Image leftEnd, track, rightEnd, thumb;
    PictureSet leftEndPicture, trackPicture, rightEndPicture, thumbPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalSlider)
};
} // namespace qm::UIKit
