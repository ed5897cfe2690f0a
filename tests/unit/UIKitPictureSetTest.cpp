#include "EditorTestSupport.h"

#include "uikit/ImageReduction.h"
#include "uikit/KitImages.h"
#include "uikit/KitPictures.h"
#include "uikit/RotateHue.h"

#include "UIKitBinaryData2x.h"

#include <gtest/gtest.h>

// Pictures drawn at the resolution of the graphics context: exactly as before at one physical
// pixel per pixel, from the 2x artwork or area-averaged reductions above that.

namespace
{
using EditorTestSupport::sameImage;

/** A one-row grey picture: every byte of pixel i is values[i] (opaque for ARGB). */
juce::Image greyRow (std::initializer_list<int> values, juce::Image::PixelFormat format)
{
    juce::Image image (format, (int) values.size(), 1, true, juce::SoftwareImageType());
    int x = 0;
    for (auto v : values)
        image.setPixelAt (x++, 0, juce::Colour ((juce::uint8) v, (juce::uint8) v, (juce::uint8) v));
    return image;
}

std::vector<int> redsOf (const juce::Image& image)
{
    std::vector<int> reds;
    for (int x = 0; x < image.getWidth(); ++x)
        reds.push_back (image.getPixelAt (x, 0).getRed());
    return reds;
}

/** What a picture set draws through `transform` on a context with `physical` pixels per pixel. */
juce::Image paintSet (const qm::UIKit::PictureSet& set, const juce::Image& oneX, const juce::AffineTransform& transform,
                      float physical, int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    if (physical != 1.0f)
        g.addTransform (juce::AffineTransform::scale (physical));
    set.draw (g, oneX, transform);
    return image;
}

juce::Image paintImage (const juce::Image& picture, const juce::AffineTransform& transform, int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.drawImageTransformed (picture, transform);
    return image;
}
} // namespace

TEST (UIKitImageReduction, EachNewPixelIsTheMeanOfTheSourcePixelsItCovers)
{
    using qm::UIKit::reduceImage;
    struct Case
    {
        const char* name;
        std::initializer_list<int> source;
        juce::Rectangle<int> area;
        int width;
        std::vector<int> expected;
    };
    const Case cases[] = {
        { "halved", { 0, 100, 200, 40 }, { 0, 0, 4, 1 }, 2, { 50, 120 } },
        // 3 to 2: each new pixel covers one source pixel and half of the middle one.
        { "two thirds", { 0, 90, 180 }, { 0, 0, 3, 1 }, 2, { 30, 150 } },
        { "an area only", { 0, 100, 200, 40 }, { 2, 0, 2, 1 }, 1, { 120 } },
        { "kept", { 7, 8, 9 }, { 0, 0, 3, 1 }, 3, { 7, 8, 9 } },
    };

    for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + (format == juce::Image::RGB ? " RGB" : " ARGB"));
            const auto reduced = reduceImage (greyRow (c.source, format), c.area, c.width, 1);
            EXPECT_EQ (reduced.getFormat(), format);
            EXPECT_EQ (redsOf (reduced), c.expected);
        }

    // Premultiplied pixels are averaged as stored: opaque red and a clear pixel give half-clear red.
    juce::Image pair (juce::Image::ARGB, 2, 1, true, juce::SoftwareImageType());
    pair.setPixelAt (0, 0, juce::Colours::red);
    const auto half = reduceImage (pair, pair.getBounds(), 1, 1).getPixelAt (0, 0);
    EXPECT_EQ (half.getAlpha(), 128);
    EXPECT_EQ (half.getRed(), 255);
    EXPECT_EQ (half.getGreen(), 0);

    EXPECT_FALSE (reduceImage (pair, {}, 1, 1).isValid());
    EXPECT_FALSE (reduceImage (pair, pair.getBounds(), 0, 1).isValid());
}

TEST (UIKitPictureSet, AtOnePixelPerPixelItDrawsWhatDrawImageDrawsAndDecodesNothing)
{
    using namespace qm::UIKit;
    const auto image = KitImages::bufferLockNormal();
    const auto set = KitPictures::bufferLockNormal();
    const juce::AffineTransform transforms[] = {
        {},
        juce::AffineTransform::scale (0.7f).translated (3.3f, 1.25f),
        juce::AffineTransform::scale (1.6f, 0.9f),
        juce::AffineTransform::rotation (0.4f, 34.5f, 34.5f),
    };

    for (const auto& t : transforms)
        EXPECT_TRUE (sameImage (paintSet (set, image, t, 1.0f, 120), paintImage (image, t, 120)));

    EXPECT_FALSE (set.isTwoXInUse());
}

TEST (UIKitPictureSet, AtTwoPixelsPerPixelAPictureAtItsSizeIsTheTwoXArtwork)
{
    using namespace qm::UIKit;
    const auto set = KitPictures::bufferLockSelected();
    const auto painted = paintSet (set, KitImages::bufferLockSelected(), {}, 2.0f, 138);
    const auto twoX = juce::ImageFileFormat::loadFrom (UIKitBinaryData2x::buffer_lock_selected_png,
                                                       (size_t) UIKitBinaryData2x::buffer_lock_selected_pngSize);
    ASSERT_EQ (twoX.getWidth(), 138);
    EXPECT_TRUE (sameImage (painted, twoX));
    EXPECT_TRUE (set.isTwoXInUse());
}

TEST (UIKitPictureSet, APictureDrawnSmallerThanItsPixelsIsAnAreaAveragedReduction)
{
    using namespace qm::UIKit;
    // 81 pixels drawn at a third on a context with two pixels per pixel cover 54 of them.
    const auto image = KitImages::limiterOff();
    const auto painted = paintSet (KitPictures::limiterOff(), image, juce::AffineTransform::scale (1.0f / 3.0f), 2.0f, 54);
    EXPECT_TRUE (sameImage (painted, reduceImage (image, image.getBounds(), 54, 54)));

    // Narrowed and stretched at once, only the narrowed axis is reduced.
    juce::Image mixed (juce::Image::ARGB, 54, 243, true, juce::SoftwareImageType());
    {
        juce::Graphics g (mixed);
        g.drawImageTransformed (reduceImage (image, image.getBounds(), 54, 81), juce::AffineTransform::scale (1.0f, 3.0f));
    }
    juce::Image drawnMixed (juce::Image::ARGB, 54, 243, true, juce::SoftwareImageType());
    {
        juce::Graphics g (drawnMixed);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        KitPictures::limiterOff().draw (g, image, juce::AffineTransform::scale (1.0f / 3.0f, 1.5f));
    }
    EXPECT_TRUE (sameImage (drawnMixed, mixed));

    // Larger than every set it comes in, it is drawn as it is: enlarged, there being no more.
    const auto t = juce::AffineTransform::scale (1.5f);
    juce::Image enlarged (juce::Image::ARGB, 243, 243, true, juce::SoftwareImageType());
    {
        juce::Graphics g (enlarged);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        g.drawImageTransformed (image, t);
    }
    EXPECT_TRUE (sameImage (paintSet (KitPictures::limiterOff(), image, t, 2.0f, 243), enlarged));
}

TEST (UIKitPictureSet, AHueTurnedPictureIsTheTurnedImage)
{
    using namespace qm::UIKit;
    auto green = KitImages::lightOn();
    rotateHue (green, 80.0f);
    const SharedPicture shared ({ UIKitBinaryData::light_on_png, UIKitBinaryData::light_on_pngSize }, 80.0f);
    EXPECT_TRUE (sameImage (shared.full(), green));
}
