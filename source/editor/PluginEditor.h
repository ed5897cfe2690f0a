#pragma once

#include "AudioProcessorEditorWithModals.h"
#include "BufferLockSlider.h"
#include "DelayTypeSlider.h"
#include "LFOShape.h"
#include "LimiterLight.h"
#include "OptionsMenu.h"
#include "processor/PluginProcessor.h"
#include "uikit/UIKit.h"

#include <memory>
#include <vector>

class LumerantDelayAudioProcessorEditor;

/** One of the editor's own sliders together with the attachment that binds it; the
    attachment is destroyed before its slider. */
template <typename SliderType>
struct AttachedSlider
{
    AttachedSlider (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
        : attachment (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterID, slider))
    {
    }

    qm::LeftClickOnly<SliderType> slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};

/** The plug-in's window: the background artwork with every control on its panel, all of
    it scaled by guiSize (0.5, 0.666 or 1 of the 1000 x 900 design). */
class LumerantDelayAudioProcessorEditor : public qm::Legacy::AudioProcessorEditorWithModals
{
public:
    LumerantDelayAudioProcessorEditor (LumerantDelayAudioProcessor& processor, juce::AudioProcessorValueTreeState& state);
    ~LumerantDelayAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Resizes the window and tells the processor, which saves the scale with the host state. */
    void setGuiSize (float newScale);

    /** Value bubbles on drag and hover, pointed as the layout says; rerun after a resize. */
    void updateValuePopups();

    using Holder = std::unique_ptr<qm::UIKit::Control>;
    using Menu = qm::Legacy::OptionsMenu<LumerantDelayAudioProcessor, LumerantDelayAudioProcessorEditor>;

    std::vector<juce::String> presetCategories;
    std::vector<std::vector<juce::String>> presetNames;
    std::vector<std::vector<juce::String>> presetXml;

    LumerantDelayAudioProcessor& delayProcessor;
    juce::AudioProcessorValueTreeState& parameters;

    Holder delayTimeControl;
    Holder delayMultiplierControl;
    std::unique_ptr<AttachedSlider<DelayTypeSlider>> delayTypeSlider;
    Holder feedbackControl;
    std::unique_ptr<AttachedSlider<BufferLockSlider>> bufferLockSlider;
    Holder limiterControl;
    std::unique_ptr<LimiterLight> limiterLight;
    Holder panControl, panLfoSpeedControl, panLfoSyncControl, panLfoAmountControl;
    Holder cutoffControl, resonanceControl, filterTypeControl;
    Holder filterLfoSpeedControl, filterLfoSyncControl, filterLfoAmountControl;
    Holder filterPositionControl;
    Holder mixControl;
    std::unique_ptr<LFOShape> panLfoShape, filterLfoShape;
    Menu optionsMenu;
    juce::Label filterPositionLabel;
    juce::TooltipWindow tooltipWindow;
    std::shared_ptr<qm::UIKit::ResizedImageCache> imageCache;
    juce::Image background;
    qm::UIKit::PictureSet backgroundPicture; // background and its 2x artwork
    float guiSize = 0.666f;
    qm::QMLaF_PopUpAbove popUpAboveLookAndFeel;
    qm::QMLaF_PopUpRight popUpRightLookAndFeel;
    qm::QMLaF_PopUpLeft popUpLeftLookAndFeel;

    /** One per control with a value bubble; they go before the controls they watch. */
    std::vector<std::unique_ptr<qm::UIKit::AimedValueBubble>> aimedBubbles;

private:
    Holder makeControl (const juce::String& parameterID, qm::UIKit::ControlType type);
    void updateLimiterLight();
    void updateFilterPositionLabel();
    bool isOn (const Holder& holder) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumerantDelayAudioProcessorEditor)
};
