/*
 * Checks the embedded artwork. Every PNG in the table must have the header, bit depth, colour
 * type, decoded size and format listed for it. Knob marks and lights are checked by their
 * alpha-weighted centre, lit lights by their hue and unlit ones by their darkness. Stretchable
 * switch and slider pieces must repeat along their length, horizontal switch pieces must be the
 * vertical ones turned a quarter, and the delay-type strip must hold three dark frames with blue
 * letters. An external generator, when built, must redraw every committed image identically.
 */
#include "BinaryData.h"
#include "BinaryData2x.h"
#include "uikit/KitImages.h"

#include "UIKitBinaryData2x.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// One table row: a name for the trace, the resource bytes and byte count, the expected pixel size,
// and whether the image has alpha, which sets both the PNG colour type and the decoded format.
struct Expected
{
    const char* name;
    const char* data;
    int size;
    int width, height;
    bool alpha;
};

// #resource turns the name into the trace text, and resource##Size pastes on the suffix to pick
// the matching size constant; kit pieces always carry alpha.
#define KIT(resource, w, h) Expected { #resource, UIKitBinaryData::resource, UIKitBinaryData::resource##Size, w, h, true }
#define KIT2X(resource, w, h) Expected { "2x " #resource, UIKitBinaryData2x::resource, UIKitBinaryData2x::resource##Size, w, h, true }

// Every 2x entry is exactly double its 1x size, for example about_png at 100×300 and 200×600. Only
// some pieces have a 2x version.
const Expected artwork[] = {
    { "about_png", BinaryData::about_png, BinaryData::about_pngSize, 100, 300, false },
    { "delay_type_png", BinaryData::delay_type_png, BinaryData::delay_type_pngSize, 185, 174, true },
    { "lumerantDelay_png", BinaryData::lumerantDelay_png, BinaryData::lumerantDelay_pngSize, 1000, 900, true },
    KIT (knob_small_pointer_png, 361, 361),
    KIT (knob_small_dark_png, 361, 361),
    KIT (knob_small_light_png, 361, 361),
    KIT (knob_big_dark_png, 800, 800),
    KIT (knob_big_light_png, 800, 800),
    KIT (knob_big_marker_png, 405, 405),
    KIT (knob_metal_base_png, 370, 370),
    KIT (knob_metal_cap_png, 370, 370),
    KIT (knob_metal_indicator_png, 370, 370),
    KIT (light_on_png, 81, 81),
    KIT (light_off_png, 81, 81),
    KIT (switch_v_top_png, 95, 39),
    KIT (switch_v_middle_png, 95, 76),
    KIT (switch_v_bottom_png, 95, 39),
    KIT (switch_h_left_png, 39, 95),
    KIT (switch_h_middle_png, 76, 95),
    KIT (switch_h_right_png, 39, 95),
    KIT (switch_ball_png, 95, 95),
    KIT (slider_left_png, 16, 16),
    KIT (slider_track_png, 188, 16),
    KIT (slider_right_png, 16, 16),
    KIT (slider_thumb_png, 83, 53),
    KIT (buffer_lock_normal_png, 69, 69),
    KIT (buffer_lock_selected_png, 69, 69),
    KIT (buffer_lock_pressed_png, 69, 69),
    KIT (buffer_lock_selected_pressed_png, 69, 69),
    KIT (limiter_off_png, 81, 81),
    KIT (limiter_on_png, 81, 81),
    // The pictures the editor can draw larger than their pixels, at two pixels per unit.
    { "2x about_png", BinaryData2x::about_png, BinaryData2x::about_pngSize, 200, 600, false },
    { "2x delay_type_png", BinaryData2x::delay_type_png, BinaryData2x::delay_type_pngSize, 370, 348, true },
    { "2x lumerantDelay_png", BinaryData2x::lumerantDelay_png, BinaryData2x::lumerantDelay_pngSize, 2000, 1800, true },
    KIT2X (knob_metal_base_png, 740, 740),
    KIT2X (knob_metal_cap_png, 740, 740),
    KIT2X (knob_metal_indicator_png, 740, 740),
    KIT2X (switch_v_top_png, 190, 78),
    KIT2X (switch_v_middle_png, 190, 152),
    KIT2X (switch_v_bottom_png, 190, 78),
    KIT2X (switch_h_left_png, 78, 190),
    KIT2X (switch_h_middle_png, 152, 190),
    KIT2X (switch_h_right_png, 78, 190),
    KIT2X (switch_ball_png, 190, 190),
    KIT2X (slider_left_png, 32, 32),
    KIT2X (slider_track_png, 376, 32),
    KIT2X (slider_right_png, 32, 32),
    KIT2X (slider_thumb_png, 166, 106),
    KIT2X (buffer_lock_normal_png, 138, 138),
    KIT2X (buffer_lock_selected_png, 138, 138),
    KIT2X (buffer_lock_pressed_png, 138, 138),
    KIT2X (buffer_lock_selected_pressed_png, 138, 138),
};

#undef KIT
#undef KIT2X

juce::uint32 bigEndian32 (const char* p)
{
    // Each byte is cast to uint8 before widening so that a byte above 0x7F cannot sign-extend
    // where char is signed; for example, bytes 00 00 01 E8 give 488.
    return ((juce::uint32) (juce::uint8) p[0] << 24) | ((juce::uint32) (juce::uint8) p[1] << 16)
           | ((juce::uint32) (juce::uint8) p[2] << 8) | (juce::uint32) (juce::uint8) p[3];
}

/** Alpha-weighted centre of the visible pixels, as a fraction of the image size. */
juce::Point<float> inkCentre (const juce::Image& image)
{
    // Each pixel counts at its centre (x + 0.5) weighted by alpha, and the sums are then divided
    // by the total alpha and the image size; a lone opaque pixel at x = 0 in a 2-wide image gives
    // 0.25.
    double sx = 0, sy = 0, total = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto a = image.getPixelAt (x, y).getAlpha();
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
            total += a;
        }
    return { (float) (sx / total / image.getWidth()), (float) (sy / total / image.getHeight()) };
}

bool sameRows (const juce::Image& image, int a, int b)
{
    for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt (x, a) != image.getPixelAt (x, b))
            return false;
    return true;
}
} // namespace

TEST (UIKitArtwork, EveryImageIsAnEightBitPngOfItsSize)
{
    for (auto& e : artwork)
    {
        SCOPED_TRACE (e.name);
        // Signature 8 + chunk length 4 + type 4 + IHDR data 13 + CRC 4 make 33 bytes, so the
        // header fields read below are inside the data.
        ASSERT_GT (e.size, 33);

        // PNG signature, then the IHDR chunk: width, height, bit depth, colour type.
        EXPECT_EQ (std::memcmp (e.data, "\x89PNG\r\n\x1a\n", 8), 0);
        EXPECT_EQ (std::memcmp (e.data + 12, "IHDR", 4), 0);
        EXPECT_EQ (bigEndian32 (e.data + 16), (juce::uint32) e.width);
        EXPECT_EQ (bigEndian32 (e.data + 20), (juce::uint32) e.height);
        EXPECT_EQ ((int) e.data[24], 8);
        EXPECT_EQ ((int) e.data[25], e.alpha ? 6 : 2); // 6 RGBA, 2 RGB

        // Decoding checks that the data is a usable image as well as a valid header.
        const auto image = juce::ImageFileFormat::loadFrom (e.data, (size_t) e.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), e.width);
        EXPECT_EQ (image.getHeight(), e.height);
        EXPECT_EQ (image.getFormat(), e.alpha ? juce::Image::ARGB : juce::Image::RGB);
    }
}

TEST (UIKitArtwork, MarksThatTurnSitOnTheVerticalAxisAboveTheCentre)
{
    using namespace qm::UIKit;
    const std::pair<const char*, juce::Image> marks[] = {
        { "small pointer", KitImages::smallPointer() },
        { "big marker", KitImages::bigMarker() },
        { "metal indicator", KitImages::metalIndicator() },
    };

    for (auto& [name, image] : marks)
    {
        // A mark must sit on the vertical middle line, within one hundredth of the width, and
        // between 5% and 40% of the way down.
        const auto c = inkCentre (image);
        EXPECT_NEAR (c.x, 0.5f, 0.01f) << name;
        EXPECT_LT (c.y, 0.4f) << name;
        EXPECT_GT (c.y, 0.05f) << name;
        // Nothing at the centre, where the knob's cap shows through.
        EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2).getAlpha(), 0) << name;
    }

    // Lights are centred on their own square.
    for (auto image : { KitImages::lightOn(), KitImages::lightOff(), KitImages::limiterOn(), KitImages::limiterOff() })
    {
        const auto c = inkCentre (image);
        EXPECT_NEAR (c.x, 0.5f, 0.02f);
        EXPECT_NEAR (c.y, 0.5f, 0.03f);
    }
}

#define KIT_2X_IMAGE(resource) qm::UIKit::KitImages::decode (UIKitBinaryData2x::resource, UIKitBinaryData2x::resource##Size)

TEST (UIKitArtwork, StretchedPiecesRepeatAlongTheirLength)
{
    using namespace qm::UIKit;

    // Every row of the vertical middle piece must equal row 0, so stretching it vertically does
    // not change its look; ASSERT stops at the first mismatch instead of flooding the output.
    for (const auto& vertical : { KitImages::switchVerticalMiddle(), KIT_2X_IMAGE (switch_v_middle_png) })
        for (int y = 1; y < vertical.getHeight(); ++y)
            ASSERT_TRUE (sameRows (vertical, 0, y)) << "row " << y;

    // For the slider track, every column must equal column 0 in each row, so it can stretch
    // horizontally.
    for (const auto& track : { KitImages::sliderTrack(), KIT_2X_IMAGE (slider_track_png) })
        for (int x = 1; x < track.getWidth(); ++x)
            for (int y = 0; y < track.getHeight(); ++y)
                ASSERT_EQ (track.getPixelAt (x, y), track.getPixelAt (0, y)) << x << ", " << y;
}

TEST (UIKitArtwork, HorizontalSwitchSetIsTheVerticalTurnedAQuarter)
{
    using namespace qm::UIKit;
    const std::pair<juce::Image, juce::Image> pairs[] = {
        { KitImages::switchTopCap(), KitImages::switchLeftCap() },
        { KitImages::switchVerticalMiddle(), KitImages::switchHorizontalMiddle() },
        { KitImages::switchBottomCap(), KitImages::switchRightCap() },
        { KIT_2X_IMAGE (switch_v_top_png), KIT_2X_IMAGE (switch_h_left_png) },
        { KIT_2X_IMAGE (switch_v_middle_png), KIT_2X_IMAGE (switch_h_middle_png) },
        { KIT_2X_IMAGE (switch_v_bottom_png), KIT_2X_IMAGE (switch_h_right_png) },
    };

    for (auto& [v, h] : pairs)
    {
        ASSERT_EQ (v.getWidth(), h.getHeight());
        ASSERT_EQ (v.getHeight(), h.getWidth());
        for (int y = 0; y < h.getHeight(); ++y)
            for (int x = 0; x < h.getWidth(); ++x)
                ASSERT_EQ (h.getPixelAt (x, y), v.getPixelAt (v.getWidth() - 1 - y, x));
    }
}

TEST (UIKitArtwork, DelayTypeStripHoldsThreeFramesOnBlack)
{
    const auto strip = juce::ImageFileFormat::loadFrom (BinaryData::delay_type_png, (size_t) BinaryData::delay_type_pngSize);

    for (int frame = 0; frame < 3; ++frame)
    {
        // Opaque, mostly black, with blue letters somewhere in the middle band.
        int blue = 0;
        // The 174-pixel-tall strip is three frames of 58 rows each, all 185 pixels wide.
        for (int y = frame * 58; y < frame * 58 + 58; ++y)
            for (int x = 0; x < 185; ++x)
            {
                const auto p = strip.getPixelAt (x, y);
                ASSERT_EQ (p.getAlpha(), 255);
                // A pixel counts as blue when its blue channel is above 200 and exceeds red by
                // more than 60.
                blue += (p.getBlue() > 200 && p.getBlue() > p.getRed() + 60) ? 1 : 0;
            }
        EXPECT_GT (blue, 100) << "frame " << frame;
        // A pixel near each frame's top-left corner must be dark, showing the black background.
        EXPECT_LT (strip.getPixelAt (2, frame * 58 + 2).getBrightness(), 0.1f);
    }
}

TEST (UIKitArtwork, GeneratorReproducesTheCommittedImages)
{
    // The generator is built beside the tests (build/tools/artwork); it draws every image in
    // memory and compares it with the committed file.
    const auto generator = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                               .getParentDirectory().getParentDirectory()
                               .getChildFile ("tools/artwork/lumerant_artwork");
    if (! generator.existsAsFile())
        GTEST_SKIP() << "artwork generator not built: " << generator.getFullPathName();

    juce::ChildProcess process;
    ASSERT_TRUE (process.start (juce::StringArray { generator.getFullPathName(), "--check" }));
    // All output is read before the wait. The wait allows 120000 ms, and passing needs both exit
    // code 0 and "images match" in the output.
    const auto output = process.readAllProcessOutput();
    ASSERT_TRUE (process.waitForProcessToFinish (120000));
    EXPECT_EQ (process.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("images match")) << output;
}

TEST (UIKitArtwork, LitLightsAreAmberAndUnlitOnesDark)
{
    using namespace qm::UIKit;

    auto meanHueOfColouredPixels = [] (const juce::Image& image)
    {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Only fairly opaque, saturated pixels count, so the dark and transparent parts of
                // a light do not pull the mean hue; hue is scaled to degrees.
                if (c.getAlpha() > 200 && c.getSaturation() > 0.3f)
                {
                    sum += c.getHue() * 360.0;
                    ++count;
                }
            }
        EXPECT_GT (count, 50);
        // -1 is returned when no pixel qualifies, which also fails the near-hue checks below.
        return count > 0 ? sum / count : -1.0;
    };

    EXPECT_NEAR (meanHueOfColouredPixels (KitImages::lightOn()), 37.0, 3.0);
    EXPECT_NEAR (meanHueOfColouredPixels (KitImages::limiterOn()), 30.0, 3.0);

    for (auto image : { KitImages::lightOff(), KitImages::limiterOff() })
        EXPECT_LT (image.getPixelAt (40, 46).getBrightness(), 0.3f);
}
