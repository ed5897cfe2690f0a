#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qm::UIKit
{
/** Keeps a slider's value bubble pointing at one point of the slider.

    JUCE 7's slider aims its bubble at the edge of the whole component, so on a knob whose
    artwork has wide transparent margins the bubble floats far from the knob. This watches
    the slider for the moment its bubble appears and, whenever the slider moves or resizes
    the bubble (a new value, a new text width), puts it back with its arrow on the anchor.
    The side still comes from the slider's look-and-feel. */
class AimedValueBubble : private juce::MouseListener,
                         private juce::Slider::Listener,
                         private juce::ComponentListener
{
public:
    explicit AimedValueBubble (juce::Slider& sliderToWatch);
    ~AimedValueBubble() override;

    /** The point, relative to the slider's top-left corner, that the arrow touches. */
    void setAnchor (juce::Point<int> pointInSlider);
    juce::Point<int> getAnchor() const noexcept { return anchor; }

    /** The arrow's tip in the coordinates of the bubble's parent (the screen for a bubble
        on the desktop). */
    juce::Point<int> getTipInBubbleSpace (const juce::BubbleComponent& bubble) const;

    static constexpr int arrowLength = 10;

private:
    void aim();
    void watchCurrentBubble();

    void mouseEnter (const juce::MouseEvent&) override { watchCurrentBubble(); }
    void mouseMove (const juce::MouseEvent&) override { watchCurrentBubble(); }
    void mouseDown (const juce::MouseEvent&) override { watchCurrentBubble(); }
    void mouseDrag (const juce::MouseEvent&) override { watchCurrentBubble(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { watchCurrentBubble(); }
    void sliderValueChanged (juce::Slider*) override { watchCurrentBubble(); }
    void componentMovedOrResized (juce::Component&, bool, bool) override { aim(); }
    void componentBeingDeleted (juce::Component&) override { watched = nullptr; }

    juce::Slider& slider;
    juce::Point<int> anchor;
    juce::Component::SafePointer<juce::BubbleComponent> watched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AimedValueBubble)
};
} // namespace qm::UIKit
