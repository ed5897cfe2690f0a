#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qm
{
/** The kit's look-and-feel: grey palette, the embedded regular face as default sans-serif,
    and its own tick, button, bubble, menu item, combo box, tooltip and resizer shapes.
    Value bubbles open left or right of a slider; the variants below pin them to one side. */
class QMLaF : public juce::LookAndFeel_V4
{
public:
    QMLaF();
    ~QMLaF() override;

    juce::Path getTickShape (float height) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX,
                       int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;

    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

private:
    static juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QMLaF)
};

/** Value bubble above the slider. */
class QMLaF_PopUpAbove : public QMLaF
{
public:
    ~QMLaF_PopUpAbove() override;
    int getSliderPopupPlacement (juce::Slider&) override;
};

/** Value bubble below the slider. */
class QMLaF_PopUpBelow : public QMLaF
{
public:
    ~QMLaF_PopUpBelow() override;
    int getSliderPopupPlacement (juce::Slider&) override;
};

/** Value bubble left of the slider. */
class QMLaF_PopUpLeft : public QMLaF
{
public:
    ~QMLaF_PopUpLeft() override;
    int getSliderPopupPlacement (juce::Slider&) override;
};

/** Value bubble right of the slider. */
class QMLaF_PopUpRight : public QMLaF
{
public:
    ~QMLaF_PopUpRight() override;
    int getSliderPopupPlacement (juce::Slider&) override;
};
} // namespace qm
