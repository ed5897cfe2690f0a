// Paints every kit control at a few values and at the editor's three scales into
// build/review/controls, one sheet per scale, for looking over by eye.

#include "UIKitControlsTestSupport.h"
#include "uikit/ButtonWithLabel.h"
#include "uikit/Control.h"
#include "uikit/Knobs.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace qm::UIKit;
using namespace UIKitControlsTest;

namespace
{
juce::File reviewFolder()
{
    // The test program lives in build/tests.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getParentDirectory()
        .getChildFile ("review")
        .getChildFile ("controls");
}

// The light fields apply only to knobs. For the other controls they are zeros that are never read.
struct Row
{
    const char* name;
    ControlType type;
    const char* parameter;
    int w, h; // design units, as the editor places them
    int lights;
    double start, end;
    int mode;
};

const Row rows[] = {
    { "metal, 5 lights, no ring", metalKnob, "amount", 255, 255, 5, 210, 450, KnobSlider::none },
    { "metal, fill from start", metalKnob, "amount", 255, 255, 45, 225, 495, KnobSlider::fillFromStart },
    { "big dark, bipolar", bigKnobDark, "pan", 345, 345, 31, 585, 855, KnobSlider::bipolar },
    { "big light, fill", bigKnobLight, "amount", 345, 345, 31, 585, 855, KnobSlider::fillFromStart },
    { "small dark, fill", smallKnobDark, "amount", 100, 100, 15, 585, 855, KnobSlider::fillFromStart },
    { "small dark, red-green", smallKnobDark, "pan", 100, 100, 15, 585, 855, KnobSlider::bipolarRedGreen },
    { "small light, follow", smallKnobLight, "amount", 100, 100, 15, 216, 504, KnobSlider::follow },
    { "vertical multi 50x135", verticalMultiSwitch, "mode", 50, 135, 0, 0, 0, 0 },
    { "vertical multi 37x93", verticalMultiSwitch, "mode", 37, 93, 0, 0, 0, 0 },
    { "horizontal multi", horizontalMultiSwitch, "mode", 93, 37, 0, 0, 0, 0 },
    { "horizontal switch", horizontalSwitch, "sync", 32, 21, 0, 0, 0, 0 },
    { "vertical switch", verticalSwitch, "sync", 21, 32, 0, 0, 0, 0 },
    { "fader", horizontalSlider, "amount", 301, 50, 0, 0, 0, 0 },
};

// Columns: minimum, a third, two thirds, maximum, and two thirds disabled.
const double proportions[] = { 0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0, 2.0 / 3.0 };
// One column per entry of proportions; the last column is drawn disabled.
constexpr int columns = 5;
constexpr int gap = 8;

void writePng (const juce::Image& image, const juce::File& file)
{
    // The old file is removed first because juce::FileOutputStream appends to an existing file.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}

/** One row of the sheet blown up with whole pixels, so small controls can be judged. */
void writeMagnifiedRow (const juce::Image& sheet, int y, int w, int h, const juce::File& file)
{
    // Integer zoom brings a row to about 240 pixels high. The fader at scale 0.5 is 25 high and
    // gets 9x; a row 240 or more high gets 1x.
    const auto zoom = juce::jmax (1, 240 / h);
    // Half a gap is kept above and below the row.
    const auto row = sheet.getClippedImage ({ 0, y - gap / 2, w, h + gap });
    juce::Image big (juce::Image::ARGB, row.getWidth() * zoom, row.getHeight() * zoom, true, juce::SoftwareImageType());
    juce::Graphics g (big);
    // Low-quality resampling makes each source pixel a solid zoom-by-zoom square instead of a
    // blur.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (row, juce::AffineTransform::scale ((float) zoom));
    writePng (big, file);
}
} // namespace

TEST (UIKitControlsReviewImages, WritesOneSheetPerEditorScale)
{
    const auto folder = reviewFolder();
    ASSERT_TRUE (folder.createDirectory());

    for (auto scale : { 0.5f, 0.666f, 1.0f })
    {
        int sheetW = 0, sheetH = gap;
        for (const auto& r : rows)
        {
            // The sheet is as wide as its widest row. At scale 0.5 the big knob is (int) 172.5 =
            // 172 wide, giving 5 * (172 + 8) + 8 = 908, which is more than the metal knob's 683 or
            // the fader's 798.
            sheetW = juce::jmax (sheetW, columns * ((int) (r.w * scale) + gap) + gap);
            sheetH += (int) (r.h * scale) + gap;
        }

        juce::Image sheet (juce::Image::ARGB, sheetW, sheetH, true, juce::SoftwareImageType());
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff1e1e1e)); // about the background artwork's tone

        int y = gap;
        for (const auto& r : rows)
        {
            const auto w = (int) (r.w * scale), h = (int) (r.h * scale);

            for (int column = 0; column < columns; ++column)
            {
                // A fresh host per cell, so each control starts from its own parameter value.
                // setValueNotifyingHost takes a normalised 0 ... 1 value, so each proportion is a
                // fraction of the parameter's range.
                ParameterHost host;
                auto* param = host.state.getParameter (r.parameter);
                param->setValueNotifyingHost ((float) proportions[column]);

                Control control (host.state, r.parameter, r.type);
                juce::Component* c = control.slider != nullptr ? (juce::Component*) control.slider.get()
                                                               : (juce::Component*) control.button.get();
                ASSERT_NE (c, nullptr);

                // Only knobs take the angle and light settings from the row.
                if (auto* knob = dynamic_cast<KnobSlider*> (c))
                {
                    knob->setAngleRange (r.start, r.end);
                    knob->setNumLights (r.lights);
                    knob->setLightMode ((KnobSlider::LightMode) r.mode);
                }

                // Controls are built hidden and with empty bounds, so both must be set before the
                // snapshot.
                c->setVisible (true);
                c->setBounds (0, 0, w, h);
                c->setEnabled (column < columns - 1);

                g.drawImageAt (snapshot (*c), gap + column * (w + gap), y);
            }

            y += h + gap;
        }

        // Three decimals give file names such as controls_scale_0.500.
        const auto prefix = "controls_scale_" + juce::String (scale, 3);
        writePng (sheet, folder.getChildFile (prefix + ".png"));

        // This walks the same y offsets as the drawing pass, so each cut lines up with its row.
        // Each row's own width is used, not the sheet's.
        y = gap;
        for (size_t i = 0; i < std::size (rows); ++i)
        {
            const auto h = (int) (rows[i].h * scale);
            const auto w = columns * ((int) (rows[i].w * scale) + gap) + gap;
            // Row numbers are padded to two digits so the files sort in order.
            writeMagnifiedRow (sheet, y, w, h, folder.getChildFile (prefix + "_row" + juce::String (i).paddedLeft ('0', 2) + ".png"));
            y += h + gap;
        }
    }
}

TEST (UIKitControlsReviewImages, WritesTheButtonWithLabelStates)
{
    // A white cross as the icon, tinted by setContent: normal, hovered, disabled, disabled hovered.
    juce::DrawablePath cross;
    juce::Path p;
    p.addLineSegment ({ 2.0f, 2.0f, 12.0f, 12.0f }, 2.5f);
    p.addLineSegment ({ 12.0f, 2.0f, 2.0f, 12.0f }, 2.5f);
    cross.setPath (p);
    cross.setFill (juce::Colours::white);

    qm::ButtonWithLabel button;
    // setContent sizes the button, so its width and height are read only after this call.
    button.setContent (cross, "Close", juce::Colour (0xf0aaaaaa), juce::Colours::white);

    constexpr int zoom = 4;
    const auto w = button.getWidth(), h = button.getHeight();
    juce::Image image (juce::Image::ARGB, (w + gap) * 4 * zoom, (h + gap) * zoom, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff1e1e1e));
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    for (int i = 0; i < 4; ++i)
    {
        // States 0 and 1 are enabled, 2 and 3 disabled. Odd states are drawn hovered.
        button.setEnabled (i < 2);
        juce::Image state (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        {
            juce::Graphics sg (state);
            button.paintButton (sg, i % 2 == 1, false);
        }
        // The offset is in unzoomed pixels; the following scale enlarges offset and image
        // together.
        g.drawImageTransformed (state, juce::AffineTransform::translation ((float) (gap / 2 + i * (w + gap)), (float) (gap / 2))
                                           .scaled ((float) zoom));
    }

    ASSERT_TRUE (reviewFolder().createDirectory());
    writePng (image, reviewFolder().getChildFile ("button_with_label.png"));
}
