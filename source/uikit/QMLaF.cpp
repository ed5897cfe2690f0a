/*
 * A look-and-feel in the kit's palette. The constructor sets colours for menus, tooltips, bubbles,
 * text editors, buttons, list boxes, combo boxes and scroll bars, and makes the kit's regular font
 * the default sans-serif face; the overrides redraw those widgets in the kit's style.
 * getTooltipBounds and drawTooltip both go through layoutTooltipText, so a tooltip's bounds fit
 * the text it draws. The four PopUp subclasses change only where a slider's value bubble appears.
 */
#include "QMLaF.h"

#include "Fonts.h"
#include "Palette.h"

namespace qm
{
using namespace juce;

QMLaF::QMLaF()
{
    const auto black = Colour (0xff000000u);
    const auto white = Colour (0xffffffffu);
    const auto lightGrey = UIKit::Palette::lightGrey;
    const auto darkGrey = UIKit::Palette::darkGrey;

    setColour (PopupMenu::backgroundColourId, lightGrey);
    setColour (PopupMenu::textColourId, black);
    setColour (TooltipWindow::backgroundColourId, lightGrey);
    setColour (TooltipWindow::textColourId, black);
    setColour (BubbleComponent::backgroundColourId, lightGrey);
    setColour (BubbleComponent::outlineColourId, black);
    setColour (TextEditor::backgroundColourId, darkGrey);
    setColour (TextEditor::outlineColourId, darkGrey);
    setColour (TextEditor::focusedOutlineColourId, darkGrey.brighter (0.4f));
    setColour (TextEditor::textColourId, white);
    setColour (CaretComponent::caretColourId, white);
    setColour (TextButton::buttonColourId, darkGrey);
    setColour (TextButton::buttonOnColourId, darkGrey.brighter (0.4f));
    setColour (TextButton::textColourOffId, white);
    setColour (ListBox::backgroundColourId, darkGrey);
    setColour (ComboBox::backgroundColourId, darkGrey);
    setColour (ComboBox::outlineColourId, lightGrey);
    setColour (ScrollBar::thumbColourId, darkGrey.brighter (0.4f));

    // Any font that asks for the default sans-serif face gets the kit's regular typeface.
    setDefaultSansSerifTypeface (UIKit::Fonts::regular.getTypefacePtr());
}

QMLaF::~QMLaF() = default;

// Two thick segments about 2t square; every coordinate and the thickness scale with t, so once a
// caller scales the path to fit a box, t no longer changes the drawn shape.
Path QMLaF::getTickShape (float t)
{
    Path tick;
    tick.addLineSegment ({ 0.0f, 1.2f * t, 1.05f * t, 2.0f * t }, 0.5f * t);
    tick.addLineSegment ({ 0.95f * t, 2.0f * t, 2.0f * t, 0.0f }, 0.5f * t);
    return tick;
}

void QMLaF::drawButtonBackground (Graphics& g, Button& button, const Colour& backgroundColour,
                                  bool highlighted, bool down)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    auto base = backgroundColour;
    // Hover shifts the colour slightly away from its own brightness (0.05), and pressing shifts it
    // more (0.2).
    if (highlighted || down)
        base = base.contrasting (down ? 0.2f : 0.05f);

    // The fill fades to the palette's dark grey at two thirds of the height and stays dark grey
    // below.
    g.setGradientFill (ColourGradient (base.darker (0.4f), 0.0f, 0.0f,
                                       UIKit::Palette::darkGrey, 0.0f, 0.666f * h, false));
    g.fillRect (0.0f, 0.0f, w, h);

    g.setColour (button.findColour (ComboBox::outlineColourId));

    // Sides joined to a neighbouring button get no edge, so grouped buttons show no line between
    // them.
    if (! button.isConnectedOnLeft())
        g.drawLine (0.0f, 0.0f, 0.0f, h);
    if (! button.isConnectedOnRight())
        g.drawLine (w, 0.0f, w, h);
    if (! button.isConnectedOnTop())
        g.drawLine (0.0f, 0.0f, w, 0.0f);
    if (! button.isConnectedOnBottom())
        g.drawLine (0.0f, h, w, h);
}

void QMLaF::drawTickBox (Graphics& g, Component& component, float x, float y, float boxW, float boxH,
                         bool ticked, bool, bool, bool)
{
    g.setColour (component.findColour (ToggleButton::tickDisabledColourId));
    g.drawRect (x, y, boxW, boxH, 1.0f);

    if (ticked)
    {
        g.setColour (component.findColour (ToggleButton::tickColourId));
        const auto tick = getTickShape (0.75f);
        // The tick fills the box inset by 4 pixels at the sides and 5 at the top and bottom,
        // stretched: a 20 by 20 box gives a 12 by 10 area.
        const Rectangle<float> area (x + 4.0f, y + 5.0f, jmax (0.0f, boxW - 8.0f), jmax (0.0f, boxH - 10.0f));
        g.fillPath (tick, tick.getTransformToScaleToFit (area, false));
    }
}

void QMLaF::drawTextEditorOutline (Graphics& g, int width, int height, TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    const auto shadow = editor.findColour (TextEditor::shadowColourId);

    // Focused editable editors get a one-pixel outline and a fainter bevel; the bevel is 2 pixels
    // taller than the editor, so its lower edge falls outside.
    if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
    {
        g.setColour (editor.findColour (TextEditor::focusedOutlineColourId));
        g.drawRect (0, 0, width, height, 1);
        g.setOpacity (1.0f);
        const auto faded = shadow.withMultipliedAlpha (0.75f);
        LookAndFeel_V2::drawBevel (g, 0, 0, width, height + 2, 3, faded, faded);
    }
    else
    {
        g.setOpacity (1.0f);
        LookAndFeel_V2::drawBevel (g, 0, 0, width, height + 2, 3, shadow, shadow);
    }
}

void QMLaF::drawBubble (Graphics& g, BubbleComponent& bubble, const Point<float>& tip,
                        const Rectangle<float>& body)
{
    Path p;
    // The body is inset half a pixel so the stroke stays inside, and the tip's 1-pixel square lets
    // the arrow reach it. The arrow's base is at most 15 pixels and a fifth of each side: a 100 by
    // 30 body gives 6.
    p.addBubble (body.reduced (0.5f), body.getUnion (Rectangle<float> (tip.x, tip.y, 1.0f, 1.0f)), tip,
                 2.0f, jmin (15.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f));

    g.setColour (bubble.findColour (BubbleComponent::backgroundColourId));
    g.fillPath (p);
    g.setColour (bubble.findColour (BubbleComponent::outlineColourId));
    g.strokePath (p, PathStrokeType (1.0f));
}

// As LookAndFeel_V4's item, except the left-hand column: an item may show a tick and an icon
// side by side (the tick two pixels outside the text margin).
void QMLaF::drawPopupMenuItem (Graphics& g, const Rectangle<int>& area, bool isSeparator, bool isActive,
                               bool isHighlighted, bool isTicked, bool hasSubMenu, const String& text,
                               const String& shortcutKeyText, const Drawable* icon, const Colour* textColourToUse)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        r.removeFromTop (roundToInt (((float) r.getHeight() * 0.5f) - 0.5f));

        g.setColour (findColour (PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    const auto textColour = textColourToUse == nullptr ? findColour (PopupMenu::textColourId) : *textColourToUse;
    auto r = area.reduced (1);

    if (isHighlighted && isActive)
    {
        g.setColour (findColour (PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (textColour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    r.reduce (jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    // At a row height of 26 (24 after the inset), the font is capped at about 18.5 pixels; this
    // height also sizes the tick and icon columns.
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (font);

    Rectangle<float> tickArea;

    if (icon != nullptr)
    {
        // With an icon, the tick column is two thirds of that height, shifted 2 pixels left,
        // followed by an icon square of the full height and a half-height gap.
        tickArea = r.removeFromLeft (roundToInt (0.666f * maxFontHeight)).translated (-2, 0).toFloat();
        const auto iconArea = r.removeFromLeft (roundToInt (maxFontHeight)).toFloat();
        icon->drawWithin (g, iconArea, RectanglePlacement::centred | RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (roundToInt (maxFontHeight * 0.5f));
    }
    else
    {
        const auto column = r.removeFromLeft (roundToInt (maxFontHeight)).toFloat();
        // Without an icon, the tick sits in one square column narrowed by a fifth of its width on
        // each side.
        tickArea = column.reduced (column.getWidth() / 5.0f, 0.0f);
    }

    if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
    }

    if (hasSubMenu)
    {
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        // The chevron is taken from the right of the row before the text is placed, so the text
        // never runs under it.
        const auto x = static_cast<float> (r.removeFromRight ((int) arrowH).getX());
        const auto halfH = static_cast<float> (r.getCentreY());

        Path path;
        path.startNewSubPath (x, halfH - arrowH * 0.5f);
        path.lineTo (x + arrowH * 0.6f, halfH);
        path.lineTo (x, halfH + arrowH * 0.5f);
        g.strokePath (path, PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto f2 = font;
        // The shortcut is right-aligned in the same row as the text, three quarters as tall.
        f2.setHeight (f2.getHeight() * 0.75f);
        f2.setHorizontalScale (0.95f);
        g.setFont (f2);
        g.drawText (shortcutKeyText, r, Justification::centredRight, true);
    }
}

void QMLaF::drawComboBox (Graphics& g, int width, int height, bool, int, int, int, int, ComboBox& box)
{
    const auto w = (float) width;
    const auto h = (float) height;

    g.setColour (box.findColour (ComboBox::backgroundColourId));
    g.fillRect (0.0f, 0.0f, w, h);
    g.setColour (box.findColour (ComboBox::outlineColourId));
    g.drawRect (0.0f, 0.0f, w, h, 1.0f);

    // Integer division makes q a whole number: at a height of 24, q is 6 and s is 6, so the arrow
    // starts 15 pixels from the right and spans y 9.6 to 15.6.
    const auto q = (float) (height / 4);
    const auto s = (0.75f * h - q) / 2.0f;
    const auto x0 = w - 2.5f * s;

    Path arrow;
    arrow.addTriangle (x0, 0.4f * h, x0 + 1.33f * s, 0.4f * h, x0 + 0.665f * s, 0.4f * h + s);
    g.setColour (box.findColour (ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.fillPath (arrow);
}

Font QMLaF::getSliderPopupFont (Slider&)
{
    return UIKit::Fonts::semiBold.withHeight (12.0f);
}

int QMLaF::getSliderPopupPlacement (Slider&)
{
    // The bubble may sit on either side; each PopUp subclass below fixes one.
    return BubbleComponent::left | BubbleComponent::right;
}

TextLayout QMLaF::layoutTooltipText (const String& text, Colour colour)
{
    AttributedString s;
    s.setJustification (Justification::centred);
    s.setWordWrap (AttributedString::byWord);
    s.append (text, UIKit::Fonts::regular.withHeight (11.0f), colour);

    TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (s, 400.0f);
    return layout;
}

Rectangle<int> QMLaF::getTooltipBounds (const String& tipText, Point<int> screenPos, Rectangle<int> parentArea)
{
    // This is the same layout drawTooltip uses; the colour plays no part in the size.
    const auto layout = layoutTooltipText (tipText, Colours::black);
    const auto tw = (int) (layout.getWidth() + 14.0f);
    const auto th = (int) (layout.getHeight() + 6.0f);

    // Past the parent's centre, the tip goes 12 pixels left of the pointer, otherwise 24 right; at
    // x 800 in a 1000-wide area with tw 114, x is 674. Vertically it is 6 above or 6 below in the
    // same way.
    const auto x = screenPos.x > parentArea.getCentreX() ? screenPos.x - (tw + 12) : screenPos.x + 24;
    const auto y = screenPos.y > parentArea.getCentreY() ? screenPos.y - (th + 6) : screenPos.y + 6;

    return Rectangle<int> (x, y, tw, th).constrainedWithin (parentArea);
}

void QMLaF::drawTooltip (Graphics& g, const String& text, int width, int height)
{
    const Rectangle<float> bounds (0.0f, 0.0f, (float) width, (float) height);

    g.setColour (findColour (TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds, 2.0f);
    g.setColour (findColour (TooltipWindow::outlineColourId));
    // The half-pixel inset keeps the one-pixel stroke inside the bounds.
    g.drawRoundedRectangle (bounds.reduced (0.5f), 2.0f, 1.0f);

    layoutTooltipText (text, findColour (TooltipWindow::textColourId)).draw (g, bounds);
}

void QMLaF::drawCornerResizer (Graphics& g, int w, int h, bool isMouseOver, bool)
{
    const auto colour = isMouseOver ? UIKit::Palette::midGrey.brighter (0.4f) : UIKit::Palette::midGrey;
    const auto fw = (float) w;
    const auto fh = (float) h;

    Path corner;
    corner.addTriangle (fw - 2.0f, 2.0f, fw - 2.0f, fh - 2.0f, 2.0f, fh - 2.0f);
    g.setColour (colour);
    g.fillPath (corner);
}

QMLaF_PopUpAbove::~QMLaF_PopUpAbove() = default;
int QMLaF_PopUpAbove::getSliderPopupPlacement (Slider&) { return BubbleComponent::above; }

QMLaF_PopUpBelow::~QMLaF_PopUpBelow() = default;
int QMLaF_PopUpBelow::getSliderPopupPlacement (Slider&) { return BubbleComponent::below; }

QMLaF_PopUpLeft::~QMLaF_PopUpLeft() = default;
int QMLaF_PopUpLeft::getSliderPopupPlacement (Slider&) { return BubbleComponent::left; }

QMLaF_PopUpRight::~QMLaF_PopUpRight() = default;
int QMLaF_PopUpRight::getSliderPopupPlacement (Slider&) { return BubbleComponent::right; }
} // namespace qm
