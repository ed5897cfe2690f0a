#include "EditorTestSupport.h"
#include "PrivateHome.h"

#include "editor/EditorLayout.h"
#include "editor/PluginEditor.h"

#include <gtest/gtest.h>

// The knobs' artwork has wide transparent margins, so a bubble aimed at the component's
// edge floats far from the knob (85 pixels over the pan LFO panel for pan). Each bubble's
// arrow must touch its anchor, on the side the control's look-and-feel names.

namespace
{
using namespace EditorTestSupport;
using Editor = LumerantDelayAudioProcessorEditor;
using EditorLayout::BubbleAnchor;

enum class Side { left, right, above };

struct BubbleCase
{
    const char* name;
    std::unique_ptr<qm::UIKit::Control> Editor::*holder;
    BubbleAnchor anchor;
    Side side;
};

const BubbleCase bubbleCases[] = {
    { "feedback", &Editor::feedbackControl, BubbleAnchor::feedbackKnob, Side::left },
    { "pan", &Editor::panControl, BubbleAnchor::panKnob, Side::right },
    { "pan_lfo_speed", &Editor::panLfoSpeedControl, BubbleAnchor::leftEdgeMiddle, Side::left },
    { "pan_lfo_amount", &Editor::panLfoAmountControl, BubbleAnchor::leftEdgeMiddle, Side::left },
    { "cutoff", &Editor::cutoffControl, BubbleAnchor::cutoffKnob, Side::above },
    { "resonance", &Editor::resonanceControl, BubbleAnchor::leftEdgeMiddle, Side::left },
    { "filter_lfo_speed", &Editor::filterLfoSpeedControl, BubbleAnchor::leftEdgeMiddle, Side::left },
    { "filter_lfo_amount", &Editor::filterLfoAmountControl, BubbleAnchor::leftEdgeMiddle, Side::left },
};

/** The anchor pixel a bubble placed by BubbleComponent::setPosition with a point aims at:
    the arrow is as long as the margin around the content, so its tip lies on the bubble's
    edge, in the middle of that side, touching the pixel (from the right, the tip meets the
    pixel's right edge). */
juce::Point<int> arrowTipOf (const juce::Component& bubble, Side side)
{
    const auto b = bubble.getBounds();

    switch (side)
    {
        case Side::left: return { b.getRight(), b.getY() + b.getHeight() / 2 };
        case Side::right: return { b.getX() - 1, b.getY() + b.getHeight() / 2 };
        case Side::above: return { b.getX() + b.getWidth() / 2, b.getBottom() };
    }

    return {};
}

void press (juce::Slider& slider)
{
    slider.mouseDown (mouseEvent (slider, slider.getLocalBounds().getCentre().toFloat(), leftButton));
}

/** Drags the pressed knob up by `pixels` from where it was pressed, then down as far below:
    the value changes whichever end of its range it started at. */
void dragUpAndDown (juce::Slider& slider, float pixels)
{
    const auto centre = slider.getLocalBounds().getCentre().toFloat();
    slider.mouseDrag (mouseEvent (slider, centre - juce::Point<float> (0.0f, pixels), leftButton, centre));
    slider.mouseDrag (mouseEvent (slider, centre + juce::Point<float> (0.0f, pixels), leftButton, centre));
}
} // namespace

class EditorValueBubble : public PrivateHome
{
protected:
    LumerantDelayAudioProcessor processor;
};

TEST_F (EditorValueBubble, ArrowTouchesTheAnchorOnTheNamedSideAtEveryScale)
{
    for (const auto scale : { 0.666f, 1.0f, 0.5f })
    {
        processor.guiSize = scale;
        Editor editor (processor, processor.parameters);

        for (const auto& c : bubbleCases)
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (scale));
            auto& slider = *((editor.*c.holder)->slider);
            press (slider);
            dragUpAndDown (slider, 20.0f);

            auto* bubble = slider.getCurrentPopupDisplay();
            ASSERT_NE (bubble, nullptr);
            EXPECT_EQ (bubble->getParentComponent(), &editor);

            const auto anchor = slider.getPosition() + EditorLayout::bubbleAnchor (c.anchor, slider.getBounds(), scale);
            EXPECT_EQ (arrowTipOf (*bubble, c.side), anchor);

            // A new value changes the text's width; the bubble stays on its anchor.
            dragUpAndDown (slider, 80.0f);
            EXPECT_EQ (arrowTipOf (*slider.getCurrentPopupDisplay(), c.side), anchor);

            slider.mouseUp (mouseEvent (slider, {}, leftButton));
        }
    }
}

TEST_F (EditorValueBubble, ANewScaleMovesTheAimWithTheControls)
{
    processor.guiSize = 0.666f;
    Editor editor (processor, processor.parameters);
    auto& pan = *editor.panControl->slider;

    editor.setGuiSize (1.0f);
    press (pan);
    dragUpAndDown (pan, 20.0f);
    ASSERT_NE (pan.getCurrentPopupDisplay(), nullptr);
    // Pan at scale 1 starts at x = -20; its anchor is 260 pixels in, at half its height.
    EXPECT_EQ (arrowTipOf (*pan.getCurrentPopupDisplay(), Side::right), juce::Point<int> (240, 653));
    pan.mouseUp (mouseEvent (pan, {}, leftButton));
}
