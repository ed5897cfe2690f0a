#include "DelayTypeSlider.h"

#include "BinaryData.h"

DelayTypeSlider::DelayTypeSlider()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    stripImage = juce::ImageCache::getFromMemory (BinaryData::delay_type_png, BinaryData::delay_type_pngSize);
}

DelayTypeSlider::~DelayTypeSlider() = default;

void DelayTypeSlider::paint (juce::Graphics& g)
{
    const int y = (int) (getValue() * frameHeight);
    g.drawImage (stripImage, 0, 0, getWidth(), getHeight(), 0, y, frameWidth, frameHeight);
}
