#pragma once

#include "LeftClickOnly.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qm
{
/** A small clickable icon followed by a text in the kit's bold face, as used on the modal
    panels. The icon is drawn in white and tinted by setContent; a second copy, tinted with
    the hover colour, shows while the mouse is over the enabled button. */
class ButtonWithLabel : public qm::LeftClickOnly<juce::Button>
{
public:
    ButtonWithLabel();
    ~ButtonWithLabel() override;

    /** Sets the icon, text and colours, and resizes the button (keeping its position) to a
        square icon of the font height, a 3-pixel gap and the text. */
    void setContent (const juce::Drawable& iconToUse, const juce::String& textToShow,
                     juce::Colour normalColour, juce::Colour overColour);

    const juce::String& getText() const noexcept { return text; }

    void enablementChanged() override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    std::unique_ptr<juce::Drawable> icon, hoverIcon;
    juce::String text;
    juce::Colour colour { 0x00000000 }, hoverColour { 0x00000000 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonWithLabel)
};
} // namespace qm
