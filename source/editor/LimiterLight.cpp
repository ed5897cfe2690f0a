/*
 * Drives the limiter LED from the processor's limiterActive flag. The timer turns each raised flag
 * into a hold period, raising brightness during it and lowering it afterwards. paint draws the off
 * picture, then cross-fades the on and active pictures by brightness.
 */
#include "LimiterLight.h"

#include "processor/PluginProcessor.h"
#include "uikit/KitImages.h"
#include "uikit/KitPictures.h"
#include "uikit/RotateHue.h"

namespace
{
// The same turns tint both the pictures and the images, so the two always match.
constexpr float onHueTurn = 80.0f;
constexpr float activeHueTurn = -25.0f;
} // namespace

LimiterLight::LimiterLight (LumerantDelayAudioProcessor& processorToWatch)
    : offPicture (qm::UIKit::KitPictures::limiterOff()),
      onPicture (qm::UIKit::KitPictures::limiterOn (onHueTurn)),
      activePicture (qm::UIKit::KitPictures::limiterOn (activeHueTurn)),
      processor (processorToWatch)
{
    offImage = qm::UIKit::KitImages::limiterOff();
    onImage = qm::UIKit::KitImages::limiterOn();
    activeImage = qm::UIKit::KitImages::limiterOn();

    // Recoloured once here, never while painting.
    qm::UIKit::rotateHue (onImage, onHueTurn);
    qm::UIKit::rotateHue (activeImage, activeHueTurn);

    startTimer (timerIntervalMs);
    setInterceptsMouseClicks (false, false);
}

LimiterLight::~LimiterLight() = default;

void LimiterLight::timerCallback()
{
    // Exchange, not load then store: an event raised between the two would be lost.
    if (processor.limiterActive.exchange (false))
        holdTicks = holdTicksPerEvent;

    // Brightness rises 0.1 per 40 ms tick while held, so it reaches 1 after ten ticks. A new event
    // restarts the hold. Repaints happen only while brightness changes.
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
    offPicture.draw (g, offImage, area);

    // The two opacities always add up to 1. With the switch off, only the off picture shows, even
    // while brightness still moves.
    if (limiterEnabled)
    {
        g.setOpacity (1.0f - brightness);
        onPicture.draw (g, onImage, area);
        g.setOpacity (brightness);
        activePicture.draw (g, activeImage, area);
    }
}
