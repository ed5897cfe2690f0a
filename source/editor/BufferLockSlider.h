#pragma once

#include "uikit/PictureSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The feedback buffer lock selector: a row of 13 round push buttons, one per choice, the
    selected one lit. A press selects its cell at once; a drag after it changes nothing.
    Used wrapped in qm::LeftClickOnly, so only left presses get here. */
class BufferLockSlider : public juce::Slider
{
public:
    BufferLockSlider();
    ~BufferLockSlider() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    static constexpr int numCells = 13;

    juce::Image normalImage;
    juce::Image selectedImage;
    juce::Image pressedImage;
    juce::Image selectedPressedImage;
    qm::UIKit::PictureSet normalPicture, selectedPicture, pressedPicture, selectedPressedPicture;

    /** x of the current press; 0 before the first one and -1 after a release, both
        outside every cell. */
    int pressX = 0;

private:
    /** Whether x lies strictly inside cell i (a cell boundary belongs to no cell). */
    bool isInsideCell (int x, int cell) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BufferLockSlider)
};
