#include "BufferLockSlider.h"

#include "uikit/KitImages.h"
#include "uikit/KitPictures.h"

BufferLockSlider::BufferLockSlider()
    : normalPicture (qm::UIKit::KitPictures::bufferLockNormal()),
      selectedPicture (qm::UIKit::KitPictures::bufferLockSelected()),
      pressedPicture (qm::UIKit::KitPictures::bufferLockPressed()),
      selectedPressedPicture (qm::UIKit::KitPictures::bufferLockSelectedPressed())
{
    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    normalImage = qm::UIKit::KitImages::bufferLockNormal();
    selectedImage = qm::UIKit::KitImages::bufferLockSelected();
    pressedImage = qm::UIKit::KitImages::bufferLockPressed();
    selectedPressedImage = qm::UIKit::KitImages::bufferLockSelectedPressed();
}

BufferLockSlider::~BufferLockSlider() = default;

bool BufferLockSlider::isInsideCell (int x, int cell) const
{
    // i * w / 13 < x < (i + 1) * w / 13, in whole numbers: in floating point the right edge
    // of the last cell can round to just past the width, so x = width would still select.
    const auto scaledX = (juce::int64) x * numCells;
    return (juce::int64) cell * getWidth() < scaledX && scaledX < (juce::int64) (cell + 1) * getWidth();
}

void BufferLockSlider::mouseDown (const juce::MouseEvent& e)
{
    // The slider's own press handling is bypassed on purpose: a press picks a cell, it
    // does not start a drag.
    pressX = e.x;

    for (int i = 0; i < numCells; ++i)
    {
        if (isInsideCell (pressX, i))
        {
            // A press is a whole gesture: the attachment tells the host it begins and ends.
            const ScopedDragNotification gesture (*this);
            setValue ((double) i, juce::sendNotificationSync);
            break;
        }
    }

    repaint();
}

void BufferLockSlider::mouseUp (const juce::MouseEvent&)
{
    pressX = -1;
    repaint();
}

void BufferLockSlider::paint (juce::Graphics& g)
{
    if (! normalImage.isValid())
        return;

    const float scale = (float) getHeight() / (float) normalImage.getHeight();
    const float cellWidth = (float) getWidth() / (float) numCells;
    const int selected = (int) getValue();
    const bool buttonHeld = isMouseButtonDown();

    for (int i = 0; i < numCells; ++i)
    {
        const auto left = (float) i * cellWidth;
        const bool pressedHere = isInsideCell (pressX, i);

        const juce::Image* image = &normalImage;
        const qm::UIKit::PictureSet* picture = &normalPicture;

        if (buttonHeld && pressedHere)
        {
            image = &pressedImage;
            picture = &pressedPicture;
        }

        if (i == selected)
        {
            image = pressedHere ? &selectedPressedImage : &selectedImage;
            picture = pressedHere ? &selectedPressedPicture : &selectedPicture;
        }

        if (image->isValid())
            picture->draw (g, *image, juce::AffineTransform::scale (scale).translated (left, 0.0f));
    }
}
