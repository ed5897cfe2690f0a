/*
 * A clickable text label with an icon drawn to its left, sized from the bold font. setContent
 * makes tinted copies of the icon and sizes the button. paintButton picks the normal, hover or
 * dimmed look from the mouse and enabled state.
 */
#pragma once

// Temporary: a minimal local copy of the widget kit's icon-plus-text button, so the modal
// overlay builds before the kit's ButtonWithLabel is on this branch. Remove this file once
// uikit/ButtonWithLabel.h is available (Modal.h names the two lines to switch).

#include "uikit/Fonts.h"
#include "uikit/LeftClickOnly.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>

namespace qm
{
class ButtonWithLabelStandIn : public qm::LeftClickOnly<juce::Button>
{
public:
    ButtonWithLabelStandIn() : qm::LeftClickOnly<juce::Button> (juce::String())
    {
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    }

    ~ButtonWithLabelStandIn() override = default;

    void setContent (const juce::Drawable& newIcon, const juce::String& newText, juce::Colour newColour,
                     juce::Colour newHoverColour)
    {
        // Two tinted copies are made here so that paint never recolours. replaceColour swaps only
        // pure white, so the icon must be drawn in white to take the colours.
        icon = newIcon.createCopy();
        hoverIcon = newIcon.createCopy();
        colour = newColour;
        hoverColour = newHoverColour;
        icon->replaceColour (juce::Colours::white, colour);
        hoverIcon->replaceColour (juce::Colours::white, hoverColour);
        text = newText;

        const auto h = (int) UIKit::Fonts::bold.getHeight();
        // The height is the font height. The width is the text width plus a square icon slot and a
        // 3 px gap: text 40.2 px wide at height 14 gives ceil 41 + 14 + 3 = 58 by 14.
        setSize ((int) std::ceil (UIKit::Fonts::bold.getStringWidthFloat (text)) + h + 3, h);
    }

    void enablementChanged() override
    {
        setMouseCursor (isEnabled() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
        repaint();
    }

    void paintButton (juce::Graphics& g, bool, bool) override
    {
        const auto h = UIKit::Fonts::bold.getHeight();
        const juce::Rectangle<float> iconArea (0.0f, 0.0f, h, h);
        juce::Colour textColour;

        // The hover look applies only when the button is enabled, so a disabled button never
        // lights up.
        if (isMouseOver() && isEnabled())
        {
            if (hoverIcon != nullptr)
                hoverIcon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, 1.0f);
            textColour = hoverColour;
        }
        else
        {
            if (icon != nullptr)
                icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, isEnabled() ? 1.0f : 0.3f);
            // A disabled button shows the icon at 0.3 opacity and the text at alpha 0x4c, which is
            // about the same dimming.
            textColour = isEnabled() ? colour : colour.withAlpha ((juce::uint8) 0x4c);
        }

        g.setColour (textColour);
        g.setFont (UIKit::Fonts::bold);
        // The text starts 3 px after the h-wide icon square and gets ellipses if it does not fit.
        g.drawText (text, juce::Rectangle<float> (3.0f + h, 0.0f, (float) getWidth() - h - 3.0f, h),
                    juce::Justification::centredLeft, true);
    }

    std::unique_ptr<juce::Drawable> icon, hoverIcon;
    juce::String text;
    // Transparent, with no icons, until setContent runs, so a button never given content paints
    // nothing.
    juce::Colour colour { 0x00000000u }, hoverColour { 0x00000000u };
};
} // namespace qm
