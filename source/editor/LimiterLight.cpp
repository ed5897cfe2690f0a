#include "LimiterLight.h"

#include "processor/PluginProcessor.h"
#include "uikit/KitImages.h"
#include "uikit/RotateHue.h"

LimiterLight::LimiterLight (LumerantDelayAudioProcessor& processorToWatch)
    : processor (processorToWatch)
{
    offImage = qm::UIKit::KitImages::limiterOff();
    onImage = qm::UIKit::KitImages::limiterOn();
    activeImage = qm::UIKit::KitImages::limiterOn();

    // Recoloured once here, never while painting.
    qm::UIKit::rotateHue (onImage, 80.0f);
    qm::UIKit::rotateHue (activeImage, -25.0f);

    startTimer (timerIntervalMs);
    setInterceptsMouseClicks (false, false);
}

LimiterLight::~LimiterLight() = default;

void LimiterLight::timerCallback()
{
    // Exchange, not load then store: an event raised between the two would be lost.
    if (processor.limiterActive.exchange (false))
        holdTicks = holdTicksPerEvent;

    if (holdTicks > 0)
    {
        --holdTicks;

        if (brightness < 1.0f)
        {
            brightness = juce::jmin (1.0f, brightness + 0.1f);
            repaint();
        }
    }
    else if (brightness > 0.0f)
    {
        brightness = juce::jmax (0.0f, brightness - 0.1f);
        repaint();
    }
}

void LimiterLight::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.drawImage (offImage, area);

    if (limiterEnabled)
    {
        g.setOpacity (1.0f - brightness);
        g.drawImage (onImage, area);
        g.setOpacity (brightness);
        g.drawImage (activeImage, area);
    }
}
