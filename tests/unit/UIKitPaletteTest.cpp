/*
 * Checks the kit's shared pieces. These are the exact palette colours and the colours derived from
 * them, and the three embedded font weights. They also include the QMLaF colour table and its
 * typeface substitution, the slider popup placement of each QMLaF variant, and the lifetime of the
 * shared resized-image cache. Fonts and the cache are process-wide objects reached through static
 * accessors, while each test builds its own look-and-feel objects.
 */
#include "uikit/Fonts.h"
#include "uikit/Palette.h"
#include "uikit/QMLaF.h"

#include <gtest/gtest.h>

using namespace qm::UIKit;

// lightGrey is the only colour here with alpha below 0xff, namely 0xf0.
TEST (UIKitPalette, HoldsTheFiveKitColours)
{
    EXPECT_EQ (Palette::lightGrey.getARGB(), 0xf0aaaaaau);
    EXPECT_EQ (Palette::darkGrey.getARGB(), 0xff222222u);
    EXPECT_EQ (Palette::midGrey.getARGB(), 0xff444444u);
    EXPECT_EQ (Palette::green.getARGB(), 0xff0cca23u);
    EXPECT_EQ (Palette::red.getARGB(), 0xffde1919u);
}

// brighter moves each channel toward 255 as 255 - (255 - c) / 1.4: 0x22 = 34 gives 97 = 0x61, and
// 0x44 = 68 gives 121 = 0x79.
TEST (UIKitPalette, DerivedColoursAreJuceBrighterAndDarkerByPointFour)
{
    EXPECT_EQ (Palette::darkGrey.brighter (0.4f).getARGB(), 0xff616161u);
    EXPECT_EQ (Palette::midGrey.brighter (0.4f).getARGB(), 0xff797979u);
    // darker multiplies by 1 / 1.4 and truncates: 0x22 = 34 -> 24 = 0x18; alpha is kept.
    EXPECT_EQ (Palette::darkGrey.darker (0.4f).getARGB(), 0xff181818u);
    // brighter keeps alpha as well, so the translucent lightGrey stays translucent.
    EXPECT_EQ (Palette::lightGrey.brighter (0.4f).getAlpha(), 0xf0);
}

TEST (UIKitFonts, ThreeWeightsOfOneEmbeddedFamilyAtDefaultHeight)
{
    // The array order fixes which style each index of styles must hold further down.
    const juce::Font* fonts[] = { &Fonts::regular.get(), &Fonts::semiBold.get(), &Fonts::bold.get() };
    juce::StringArray styles;

    for (auto* font : fonts)
    {
        // All three faces come at the default height of 14.
        EXPECT_FLOAT_EQ (font->getHeight(), 14.0f);
        // ASSERT rather than EXPECT, because the lines that follow dereference the typeface.
        ASSERT_NE (font->getTypefacePtr(), nullptr);
        EXPECT_EQ (font->getTypefaceName(), "Open Sans");
        styles.add (font->getTypefacePtr()->getStyle());
        EXPECT_GT (font->getStringWidthFloat ("delay"), 0.0f);
    }

    EXPECT_EQ (styles[0], "Regular");
    EXPECT_EQ (styles[1], "Semibold");
    EXPECT_EQ (styles[2], "Bold");

    // Heavier faces set the same text wider.
    EXPECT_LT (Fonts::regular.getStringWidthFloat ("feedback buffer lock"), Fonts::bold.getStringWidthFloat ("feedback buffer lock"));
}

TEST (UIKitFonts, CopiesAtOtherHeightsKeepTheEmbeddedFace)
{
    // withHeight changes only the height and shares the typeface object.
    const auto font = Fonts::semiBold.withHeight (12.0f);
    EXPECT_FLOAT_EQ (font.getHeight(), 12.0f);
    EXPECT_EQ (font.getTypefacePtr(), Fonts::semiBold.getTypefacePtr());
    // The same object every time: the face is decoded once per process.
    EXPECT_EQ (&Fonts::regular.get(), &Fonts::regularFont());
}

TEST (UIKitLookAndFeel, ColourTableAndDefaultTypeface)
{
    qm::QMLaF laf;
    // A default LookAndFeel_V4 uses the dark scheme and serves as the reference for colours QMLaF
    // leaves alone.
    const juce::LookAndFeel_V4 plain;
    const auto black = juce::Colour (0xff000000u), white = juce::Colour (0xffffffffu);
    // This is darkGrey brighter by 0.4, as traced above.
    const auto on = juce::Colour (0xff616161u);

    const std::pair<int, juce::Colour> expected[] = {
        { juce::PopupMenu::backgroundColourId, Palette::lightGrey },
        { juce::PopupMenu::textColourId, black },
        { juce::TooltipWindow::backgroundColourId, Palette::lightGrey },
        { juce::TooltipWindow::textColourId, black },
        { juce::BubbleComponent::backgroundColourId, Palette::lightGrey },
        { juce::BubbleComponent::outlineColourId, black },
        { juce::TextEditor::backgroundColourId, Palette::darkGrey },
        { juce::TextEditor::outlineColourId, Palette::darkGrey },
        { juce::TextEditor::focusedOutlineColourId, on },
        { juce::TextEditor::textColourId, white },
        { juce::CaretComponent::caretColourId, white },
        { juce::TextButton::buttonColourId, Palette::darkGrey },
        { juce::TextButton::buttonOnColourId, on },
        { juce::TextButton::textColourOffId, white },
        { juce::ListBox::backgroundColourId, Palette::darkGrey },
        { juce::ComboBox::backgroundColourId, Palette::darkGrey },
        { juce::ComboBox::outlineColourId, Palette::lightGrey },
        { juce::ScrollBar::thumbColourId, on },
    };

    // The id is printed in hex so a failure names the colour id that differs.
    for (auto& [id, colour] : expected)
        EXPECT_EQ (laf.findColour (id).getARGB(), colour.getARGB()) << "colour id 0x" << juce::String::toHexString (id);

    // Everything else keeps the dark scheme.
    for (auto id : { (int) juce::TooltipWindow::outlineColourId, (int) juce::PopupMenu::highlightedBackgroundColourId,
                     (int) juce::ComboBox::arrowColourId, (int) juce::ToggleButton::tickColourId })
        EXPECT_EQ (laf.findColour (id), plain.findColour (id));

    // A request for the platform's default sans serif font must come back as the embedded regular
    // face.
    const juce::Font defaultSans (juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::plain);
    EXPECT_EQ (laf.getTypefaceForFont (defaultSans), Fonts::regular.getTypefacePtr());
}

TEST (UIKitLookAndFeel, BubblePlacementPerVariantAndSemiBoldBubbleFont)
{
    juce::Slider slider;
    qm::QMLaF base;
    qm::QMLaF_PopUpAbove above;
    qm::QMLaF_PopUpBelow below;
    qm::QMLaF_PopUpLeft left;
    qm::QMLaF_PopUpRight right;

    // These are JUCE BubbleComponent placement flags: above 1, below 2, left 4, right 8. The base
    // class returns 12 = left | right.
    EXPECT_EQ (base.getSliderPopupPlacement (slider), 12);
    EXPECT_EQ (above.getSliderPopupPlacement (slider), 1);
    EXPECT_EQ (below.getSliderPopupPlacement (slider), 2);
    EXPECT_EQ (left.getSliderPopupPlacement (slider), 4);
    EXPECT_EQ (right.getSliderPopupPlacement (slider), 8);

    // The variants change nothing else.
    EXPECT_EQ (above.findColour (juce::PopupMenu::backgroundColourId), Palette::lightGrey);

    // The casts give the initializer list a single element type. One base object and one variant
    // are checked.
    for (juce::LookAndFeel_V4* laf : { (juce::LookAndFeel_V4*) &base, (juce::LookAndFeel_V4*) &left })
    {
        const auto font = laf->getSliderPopupFont (slider);
        EXPECT_FLOAT_EQ (font.getHeight(), 12.0f);
        EXPECT_EQ (font.getTypefacePtr(), Fonts::semiBold.getTypefacePtr());
    }
}

#include "uikit/ResizedImageCache.h"

// The cache is shared only while some shared_ptr holds it. Once every holder lets go, the next
// getShared starts a new, empty cache.
TEST (UIKitImageCache, OneSharedCacheWhileHeldANewOneAfterwards)
{
    auto first = ResizedImageCache::getShared();
    auto second = ResizedImageCache::getShared();
    EXPECT_EQ (first, second);

    first->set (42, juce::Image (juce::Image::ARGB, 2, 2, true));
    EXPECT_TRUE (second->get (42).isValid());
    EXPECT_FALSE (second->get (7).isValid());

    // A weak_ptr watches the cache without keeping it alive.
    const std::weak_ptr<ResizedImageCache> watch = first;
    first.reset();
    second.reset();
    EXPECT_TRUE (watch.expired());
    // Key 42 is gone, which shows that this is a new cache object.
    EXPECT_FALSE (ResizedImageCache::getShared()->get (42).isValid());
}
