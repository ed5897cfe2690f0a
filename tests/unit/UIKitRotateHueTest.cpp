/*
 * Tests hue rotation on one-pixel images, reading and writing the stored pixel bytes through
 * BitmapData so that premultiplied ARGB values are seen exactly as kept, with no conversion. Known
 * colour turns, neutral, black and transparent pixels, kept alpha, a measured hue shift of an HSV
 * colour, and RGB and invalid images that come through unchanged are each checked.
 */
#include "uikit/RotateHue.h"

#include <gtest/gtest.h>

namespace
{
// An ARGB pixel is copied whole; for RGB, PixelRGB::set takes only the colour bytes, as that
// format has no alpha slot.
juce::Image onePixel (juce::PixelARGB stored, juce::Image::PixelFormat format = juce::Image::ARGB)
{
    juce::Image image (format, 1, 1, true, juce::SoftwareImageType());
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    if (format == juce::Image::ARGB)
        *reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (0, 0)) = stored;
    else
        reinterpret_cast<juce::PixelRGB*> (data.getPixelPointer (0, 0))->set (stored);
    return image;
}

// Reads the raw bytes as PixelARGB whatever the format, so the tests use it only on ARGB images.
juce::PixelARGB storedPixel (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    return *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (0, 0));
}

// Stored alpha and colour bytes, the turn in degrees, and the colour bytes expected after it;
// alpha is expected unchanged.
struct Case
{
    juce::uint8 a, r, g, b;
    float degrees;
    juce::uint8 er, eg, eb;
};
} // namespace

TEST (UIKitRotateHue, TurnsKnownPixels)
{
    const Case cases[] = {
        { 255, 255, 0, 0, 120.0f, 0, 255, 0 },     // red to green
        { 255, 255, 0, 0, -120.0f, 0, 0, 255 },    // red to blue, wrapping below zero
        { 255, 0, 0, 255, 180.0f, 255, 255, 0 },   // blue to yellow
        { 255, 255, 0, 0, 360.0f, 255, 0, 0 },     // a full turn
        { 255, 128, 128, 128, 80.0f, 128, 128, 128 }, // grey stays grey
        { 255, 0, 0, 0, 80.0f, 0, 0, 0 },          // black stays black
        { 128, 128, 0, 0, 120.0f, 0, 128, 0 },     // stored bytes as they are; alpha kept
        { 0, 0, 0, 0, 45.0f, 0, 0, 0 },            // transparent stays transparent
    };

    for (auto& c : cases)
    {
        juce::PixelARGB p;
        // setARGB stores the bytes as given, so the case 128, 128, 0, 0 is a half-clear red
        // already premultiplied.
        p.setARGB (c.a, c.r, c.g, c.b);
        auto image = onePixel (p);
        qm::UIKit::rotateHue (image, c.degrees);
        const auto out = storedPixel (image);
        EXPECT_EQ (out.getAlpha(), c.a);
        EXPECT_EQ (out.getRed(), c.er) << c.degrees;
        EXPECT_EQ (out.getGreen(), c.eg) << c.degrees;
        EXPECT_EQ (out.getBlue(), c.eb) << c.degrees;
    }
}

TEST (UIKitRotateHue, AmberBecomesTheKitsGreenAndRed)
{
    // The lights' amber at hue 37 degrees: +80 gives 117 (green), -25 gives 12 (red).
    const auto amber = juce::Colour::fromHSV (37.0f / 360.0f, 0.9f, 1.0f, 1.0f);
    // The tolerance of 1.5 degrees leaves room for the turned colour being rounded back to 8-bit
    // channels.
    for (auto [degrees, expectedHue] : { std::pair<float, float> { 80.0f, 117.0f }, { -25.0f, 12.0f } })
    {
        auto image = onePixel (amber.getPixelARGB());
        qm::UIKit::rotateHue (image, degrees);
        // The pixel is opaque, so its three stored bytes are the colour itself.
        const auto out = juce::Colour (storedPixel (image).getRed(), storedPixel (image).getGreen(), storedPixel (image).getBlue());
        EXPECT_NEAR (out.getHue() * 360.0f, expectedHue, 1.5f);
        EXPECT_NEAR (out.getSaturation(), 0.9f, 0.02f);
        EXPECT_NEAR (out.getBrightness(), 1.0f, 0.01f);
    }
}

TEST (UIKitRotateHue, LeavesImagesWithoutAlphaAlone)
{
    juce::PixelARGB red;
    red.setARGB (255, 255, 0, 0);
    auto image = onePixel (red, juce::Image::RGB);
    qm::UIKit::rotateHue (image, 120.0f);
    // 0xffff0000 is opaque red, the input unchanged.
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), 0xffff0000u);

    // A default-constructed image has no pixels; the call must return without making it valid.
    juce::Image nothing;
    qm::UIKit::rotateHue (nothing, 120.0f);
    EXPECT_FALSE (nothing.isValid());
}
