/*
 * Draws a button made of a small icon and a text label. setContent makes two copies of a white
 * drawable, one tinted with the normal colour and one with the hover colour, stores the text and
 * sizes the component from the bold font's metrics. paintButton draws the hover copy and hover
 * text colour while the enabled button is highlighted; otherwise it draws the normal copy, faded
 * along with the text when the button is disabled. Until setContent runs, no icon is drawn and the
 * text is empty.
 */
#include "ButtonWithLabel.h"

#include "Fonts.h"

#include <cmath>

namespace qm
{
namespace
{
// A disabled button: the icon at 30 % opacity, the text at alpha 0x4c.
constexpr float disabledIconOpacity = 0.3f;
constexpr juce::uint8 disabledTextAlpha = 0x4c;
constexpr float gap = 3.0f;
} // namespace

ButtonWithLabel::ButtonWithLabel() : qm::LeftClickOnly<juce::Button> (juce::String())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ButtonWithLabel::~ButtonWithLabel() = default;

void ButtonWithLabel::setContent (const juce::Drawable& iconToUse, const juce::String& textToShow,
                                  juce::Colour normalColour, juce::Colour overColour)
{
    icon = iconToUse.createCopy();
    hoverIcon = iconToUse.createCopy();

    colour = normalColour;
    hoverColour = overColour;
    // Only pure white in the drawable is swapped, so the artwork must be drawn in white to take
    // the tint.
    icon->replaceColour (juce::Colours::white, colour);
    hoverIcon->replaceColour (juce::Colours::white, hoverColour);

    text = textToShow;

    const auto h = UIKit::Fonts::bold.getHeight();
    const auto textWidth = UIKit::Fonts::bold.getStringWidthFloat (text);
    // For example, a text 40.3 pixels wide at the default height of 14 gives ceil 41 + 14 + 3 = 58
    // by 14. The icon square uses the font height as its side.
    setSize ((int) (std::ceil (textWidth) + h + gap), (int) h);
    repaint();
}

void ButtonWithLabel::enablementChanged()
{
    // Only an enabled button shows the pointing hand. The repaint picks up the faded disabled
    // look.
    setMouseCursor (isEnabled() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void ButtonWithLabel::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto h = UIKit::Fonts::bold.getHeight();
    const juce::Rectangle<float> iconArea (0.0f, 0.0f, h, h);
    auto textColour = colour;

    if (highlighted && isEnabled())
    {
        if (hoverIcon != nullptr)
            hoverIcon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, 1.0f);
        textColour = hoverColour;
    }
    else
    {
        if (icon != nullptr)
            icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, isEnabled() ? 1.0f : disabledIconOpacity);
        // 0x4c is 76 of 255, about the same 30 % as the icon.
        if (! isEnabled())
            textColour = colour.withAlpha (disabledTextAlpha);
    }

    g.setColour (textColour);
    g.setFont (UIKit::Fonts::bold);
    // The text box starts after the icon square and the gap and takes the rest of the width. The
    // final true puts an ellipsis on a text that does not fit.
    g.drawText (text, juce::Rectangle<float> (gap + h, 0.0f, (float) getWidth() - h - gap, h),
                juce::Justification::centredLeft, true);
}
} // namespace qm
