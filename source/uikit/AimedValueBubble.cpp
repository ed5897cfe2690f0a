#include "AimedValueBubble.h"

namespace qm::UIKit
{
AimedValueBubble::AimedValueBubble (juce::Slider& sliderToWatch)
    : slider (sliderToWatch)
{
    slider.addMouseListener (this, false);
    slider.addListener (this);
}

AimedValueBubble::~AimedValueBubble()
{
    if (watched != nullptr)
        watched->removeComponentListener (this);

    slider.removeListener (this);
    slider.removeMouseListener (this);
}

void AimedValueBubble::setAnchor (juce::Point<int> pointInSlider)
{
    anchor = pointInSlider;
    aim();
}

juce::Point<int> AimedValueBubble::getTipInBubbleSpace (const juce::BubbleComponent& bubble) const
{
    if (auto* parent = bubble.getParentComponent())
        return parent->getLocalPoint (&slider, anchor);

    // A bubble on the desktop carries the display scale as its transform.
    return slider.localPointToGlobal (anchor).transformedBy (bubble.getTransform().inverted());
}

void AimedValueBubble::watchCurrentBubble()
{
    auto* bubble = dynamic_cast<juce::BubbleComponent*> (slider.getCurrentPopupDisplay());

    if (bubble == watched.getComponent())
        return;

    if (watched != nullptr)
        watched->removeComponentListener (this);

    watched = bubble;

    if (bubble != nullptr)
    {
        bubble->addComponentListener (this);
        aim();
    }
}

void AimedValueBubble::aim()
{
    // Placing the bubble moves it, which calls back here; the second placement lands on the
    // same bounds, so the bubble is not moved again and the calls stop.
    if (watched != nullptr)
        watched->setPosition (getTipInBubbleSpace (*watched), arrowLength);
}
} // namespace qm::UIKit
