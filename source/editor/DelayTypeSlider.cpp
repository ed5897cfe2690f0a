/*
 * Draws the delay type selector as one 185 x 58 frame cut from a vertical picture strip, chosen by
 * the slider value.
 */
#include "DelayTypeSlider.h"

#include "BinaryData.h"
#include "BinaryData2x.h"

DelayTypeSlider::DelayTypeSlider()
    : stripPicture ({ BinaryData::delay_type_png, BinaryData::delay_type_pngSize },
                    { BinaryData2x::delay_type_png, BinaryData2x::delay_type_pngSize })
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    stripImage = juce::ImageCache::getFromMemory (BinaryData::delay_type_png, BinaryData::delay_type_pngSize);
}

DelayTypeSlider::~DelayTypeSlider() = default;

void DelayTypeSlider::paint (juce::Graphics& g)
{
    // Values 0, 1 and 2 take the rows starting at y 0, 58 and 116, drawn into the whole component.
    const int y = (int) (getValue() * frameHeight);
    stripPicture.draw (g, stripImage, 0, 0, getWidth(), getHeight(), 0, y, frameWidth, frameHeight);
}
