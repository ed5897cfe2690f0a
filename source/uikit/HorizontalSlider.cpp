/*
 * Draws a fader from four kit images scaled by the ratio of component height to thumb image
 * height. The end pieces sit under the thumb's centre at each extreme, the track is stretched
 * between them, and the thumb is drawn last at the position getThumbBounds gives. Each image is
 * drawn through its PictureSet together with the decoded 1x image. The rotary horizontal-drag
 * style makes drags relative to the press.
 */
#include "HorizontalSlider.h"

#include "KitImages.h"
#include "KitPictures.h"

namespace qm::UIKit
{
HorizontalSlider::HorizontalSlider()
    : leftEnd (KitImages::sliderLeftEnd()),
      track (KitImages::sliderTrack()),
      rightEnd (KitImages::sliderRightEnd()),
      thumb (KitImages::sliderThumb()),
      leftEndPicture (KitPictures::sliderLeftEnd()),
      trackPicture (KitPictures::sliderTrack()),
      rightEndPicture (KitPictures::sliderRightEnd()),
      thumbPicture (KitPictures::sliderThumb())
{
    setSliderStyle (juce::Slider::RotaryHorizontalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

HorizontalSlider::~HorizontalSlider() = default;

juce::Rectangle<float> HorizontalSlider::getThumbBounds() const
{
    const auto w = getWidth();
    // For example, the 83 x 53 thumb in a 26-pixel-high fader gives e = 26 / 53, about 0.49, and a
    // thumb about 40.7 pixels wide.
    const auto e = (double) getHeight() / thumb.getHeight();
    const auto lo = getMinimum();
    const auto hi = juce::jmax (getMaximum(), lo);
    const auto p = (float) ((getValue() - lo) / (hi - lo));

    const auto thumbW = thumb.getWidth() * e;
    // x is truncated to a whole pixel. With width 200, a 40.7-wide thumb and p = 0.5, it gives
    // (200 - 40.7) * 0.5 = 79.65, drawn at 79.
    return { (float) (int) ((w - thumbW) * p), 0.0f, (float) thumbW, (float) (thumb.getHeight() * e) };
}

void HorizontalSlider::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto e = (double) h / thumb.getHeight();
    // f is half the scaled thumb width: the thumb's centre at the minimum, where the left end
    // finishes, and w - f is where the right end starts.
    const auto f = thumb.getWidth() * e * 0.5;

    const auto endW = (int) (leftEnd.getWidth() * e);
    const auto endH = (int) (leftEnd.getHeight() * e);
    // Centres the end pieces vertically; h / 2 is integer division.
    const auto y = (int) (h / 2 - leftEnd.getHeight() * e * 0.5);

    const auto leftX = (int) (f - leftEnd.getWidth() * e);
    const auto rightX = (int) (w - f);
    const auto trackX = (int) (leftX + leftEnd.getWidth() * e);

    leftEndPicture.draw (g, leftEnd, leftX, y, endW, endH, 0, 0, leftEnd.getWidth(), leftEnd.getHeight());
    rightEndPicture.draw (g, rightEnd, rightX, y, (int) (rightEnd.getWidth() * e), (int) (rightEnd.getHeight() * e),
                          0, 0, rightEnd.getWidth(), rightEnd.getHeight());
    // The track fills exactly the gap between the two ends, whatever the fader's width.
    trackPicture.draw (g, track, trackX, y, rightX - trackX, (int) (track.getHeight() * e), 0, 0, track.getWidth(), track.getHeight());

    const auto at = getThumbBounds();
    // The thumb is scaled first and then moved, so at.getX() is in component pixels. y stays 0
    // because the thumb fills the height.
    thumbPicture.draw (g, thumb, juce::AffineTransform::scale ((float) e).translated (at.getX(), 0.0f));
}
} // namespace qm::UIKit
