#pragma once

#include "KnobSlider.h"

namespace qm::UIKit
{
/** The small knob (artwork 361 pixels square): a dark or light body with a glowing pointer
    dot drawn turned in paint. */
class SmallKnob : public KnobSlider
{
public:
    explicit SmallKnob (bool light);
    ~SmallKnob() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Image pointer, darkBody, lightBody;
    PictureSet pointerPicture, darkBodyPicture, lightBodyPicture;
    bool light = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallKnob)
};

/** The big knob (artwork 800 pixels square): its pointer is a child component, the marker,
    turned with a component transform on every value change. */
class BigKnob : public KnobSlider
{
public:
    /** The big knob's glowing slot, drawn from its 405-pixel image into its bounds. */
    class Marker : public juce::Component
    {
    public:
        Marker();
        ~Marker() override;

        void paint (juce::Graphics& g) override;

    private:
        juce::Image image;
        PictureSet picture;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Marker)
    };

    explicit BigKnob (bool light);
    ~BigKnob() override;

    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    const Marker& getMarker() const noexcept { return marker; }

private:
    void updateMarkerTransform();

    Marker marker;
    juce::Image darkBody, lightBody;
    PictureSet darkBodyPicture, lightBodyPicture;
    bool light = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BigKnob)
};

/** The metal knob (artwork 370 pixels square): a fixed rim, a brushed cap that turns with
    the value and an optional glowing indicator dot on the cap. */
class MetalKnob : public KnobSlider
{
public:
    MetalKnob();
    ~MetalKnob() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool showIndicator = true;

private:
    juce::Image indicator, cap, base;
    PictureSet indicatorPicture, capPicture, basePicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetalKnob)
};
} // namespace qm::UIKit
