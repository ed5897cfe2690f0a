/*
 * The delay plugin's editor: the constructor copies the factory preset table into the name and
 * document lists the options menu reads, builds each parameter control through makeControl, sets
 * knob lights and pop-up look-and-feel variants, and adds the modal overlay last so it lies on
 * top. resized places the controls from EditorLayout's design-space bounds scaled by guiSize, and
 * paint draws the background and two speed legends whose form depends on the sync switches.
 * setGuiSize keeps the editor's and the processor's scale in step, resizes, then re-aims the value
 * bubbles. The destructor detaches the look-and-feel variants before they are destroyed.
 */
#include "PluginEditor.h"

#include "BinaryData.h"
#include "BinaryData2x.h"
#include "EditorLayout.h"
#include "FactoryPresets.h"
#include "SpeedLegend.h"

namespace
{
// Delay in milliseconds before a tooltip appears, given to tooltipWindow in the constructor.
constexpr int tooltipDelayMs = 700;
// Hover timeout passed to every slider's setPopupDisplayEnabled in updateValuePopups, so all value
// bubbles use the same 2000 ms.
constexpr int bubbleHoverTimeoutMs = 2000;
const juce::Colour legendColour { 0xff717171 };

// Only a KnobSlider has lights: for a switch or plain slider the cast yields null and the call
// does nothing. The layout's mode value is cast straight to LightMode.
void setLights (qm::UIKit::Control& control, const EditorLayout::Lights& lights)
{
    if (auto* knob = dynamic_cast<qm::UIKit::KnobSlider*> (control.slider.get()))
    {
        knob->setNumLights (lights.count);
        knob->setAngleRange (lights.startDegrees, lights.endDegrees);
        knob->setLightMode ((qm::UIKit::KnobSlider::LightMode) lights.mode);
    }
}

// The slider wins when a Control has both; a null holder, or one with neither, gives null, which
// place and makeControl then skip.
juce::Component* componentOf (const std::unique_ptr<qm::UIKit::Control>& holder)
{
    if (holder == nullptr)
        return nullptr;

    if (holder->slider != nullptr)
        return holder->slider.get();

    return holder->button.get();
}

// Missing controls are skipped, so resized can list every holder without checks.
void place (const std::unique_ptr<qm::UIKit::Control>& holder, const EditorLayout::Bounds& bounds, float scale)
{
    if (auto* component = componentOf (holder))
        component->setBounds (bounds.scaled (scale));
}
} // namespace

LumerantDelayAudioProcessorEditor::LumerantDelayAudioProcessorEditor (LumerantDelayAudioProcessor& processor,
                                                                      juce::AudioProcessorValueTreeState& state)
    : AudioProcessorEditorWithModals (processor),
      delayProcessor (processor),
      parameters (state),
      optionsMenu (processor, *this, true, false),
      filterPositionLabel ({}, {}),
      tooltipWindow (this, tooltipDelayMs),
      imageCache (qm::UIKit::ResizedImageCache::getShared()),
      backgroundPicture ({ BinaryData::lumerantDelay_png, BinaryData::lumerantDelay_pngSize },
                         { BinaryData2x::lumerantDelay_png, BinaryData2x::lumerantDelay_pngSize }),
      guiSize (processor.guiSize)
{
    // Builds three parallel lists, one entry per group and, inside it, one name and one document
    // per preset, so presetNames[c][j] and presetXml[c][j] describe the same preset. OptionsMenu
    // encodes them as id 1000 * (c + 1) + j and decodes back into these indices: group 1, preset 3
    // is id 2003.
    for (const auto& group : FactoryPresets::table())
    {
        presetCategories.emplace_back (group.name);
        auto& names = presetNames.emplace_back();
        auto& documents = presetXml.emplace_back();

        for (const auto& preset : group.presets)
        {
            names.emplace_back (preset.name);
            documents.emplace_back (preset.xml);
        }
    }

    optionsMenu.setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // Pop-up menus and tooltips have no look-and-feel of their own and take the default.
    installDefaultLookAndFeel();
    tooltipWindow.setOpaque (false);

    using namespace qm::UIKit;

    delayTimeControl = makeControl ("delay_time", metalKnob);
    setLights (*delayTimeControl, EditorLayout::delayTimeLights);

    delayMultiplierControl = makeControl ("delay_multiplier", verticalMultiSwitch);

    delayTypeSlider = std::make_unique<AttachedSlider<DelayTypeSlider>> (parameters, "delay_type");
    addAndMakeVisible (delayTypeSlider->slider);

    feedbackControl = makeControl ("feedback", metalKnob);
    setLights (*feedbackControl, EditorLayout::feedbackLights);
    feedbackControl->slider->setLookAndFeel (&popUpLeftLookAndFeel);

    limiterControl = makeControl ("feedback_limiter", horizontalSwitch);

    // The light reads the processor's limiter parameter; it is set once now and then again on each
    // limiter button state change.
    limiterLight = std::make_unique<LimiterLight> (processor);
    addAndMakeVisible (*limiterLight);
    updateLimiterLight();
    limiterControl->button->onStateChange = [this] { updateLimiterLight(); };

    bufferLockSlider = std::make_unique<AttachedSlider<BufferLockSlider>> (parameters, "feedback_buffer_lock");
    addAndMakeVisible (bufferLockSlider->slider);

    panControl = makeControl ("pan", bigKnobDark);
    setLights (*panControl, EditorLayout::panLights);
    panControl->slider->setLookAndFeel (&popUpRightLookAndFeel);

    panLfoSpeedControl = makeControl ("pan_lfo_speed", smallKnobDark);
    setLights (*panLfoSpeedControl, EditorLayout::smallKnobLights);
    panLfoSpeedControl->slider->setLookAndFeel (&popUpLeftLookAndFeel);

    panLfoSyncControl = makeControl ("pan_lfo_sync", horizontalSwitch);
    panLfoSyncControl->button->setTooltip ("Sync to host");
    // Repaints the whole editor because paint chooses between the sync and plain speed legends
    // from this switch.
    panLfoSyncControl->button->onStateChange = [this] { repaint(); };

    panLfoAmountControl = makeControl ("pan_lfo_amount", smallKnobDark);
    setLights (*panLfoAmountControl, EditorLayout::lfoAmountLights);
    panLfoAmountControl->slider->setLookAndFeel (&popUpLeftLookAndFeel);

    panLfoShape = std::make_unique<LFOShape> (parameters, "pan_lfo_shape");
    addAndMakeVisible (*panLfoShape);

    cutoffControl = makeControl ("cutoff", bigKnobDark);
    setLights (*cutoffControl, EditorLayout::cutoffLights);
    cutoffControl->slider->setLookAndFeel (&popUpAboveLookAndFeel);

    resonanceControl = makeControl ("resonance", smallKnobDark);
    setLights (*resonanceControl, EditorLayout::smallKnobLights);
    resonanceControl->slider->setLookAndFeel (&popUpLeftLookAndFeel);

    filterTypeControl = makeControl ("filter_type", verticalMultiSwitch);

    filterLfoSpeedControl = makeControl ("filter_lfo_speed", smallKnobDark);
    setLights (*filterLfoSpeedControl, EditorLayout::smallKnobLights);
    filterLfoSpeedControl->slider->setLookAndFeel (&popUpLeftLookAndFeel);

    filterLfoAmountControl = makeControl ("filter_lfo_amount", smallKnobDark);
    setLights (*filterLfoAmountControl, EditorLayout::lfoAmountLights);
    filterLfoAmountControl->slider->setLookAndFeel (&popUpLeftLookAndFeel);

    filterLfoSyncControl = makeControl ("filter_lfo_sync", horizontalSwitch);
    filterLfoSyncControl->button->setTooltip ("Sync to host");
    filterLfoSyncControl->button->onStateChange = [this] { repaint(); };

    filterLfoShape = std::make_unique<LFOShape> (parameters, "filter_lfo_shape");
    addAndMakeVisible (*filterLfoShape);

    filterPositionControl = makeControl ("filter_position", horizontalSwitch);
    // Runs on every toggle change, so host automation and presets update the label too.
    filterPositionControl->button->onStateChange = [this] { updateFilterPositionLabel(); };
    // Sets the label once now so it shows Pre or Post before the first toggle.
    updateFilterPositionLabel();

    filterPositionLabel.setJustificationType (juce::Justification::centredLeft);
    filterPositionLabel.setFont (qm::UIKit::Fonts::semiBold.withHeight (12.0f * guiSize));
    filterPositionLabel.setColour (juce::Label::textColourId, qm::UIKit::Palette::lightGrey);
    addAndMakeVisible (filterPositionLabel);

    mixControl = makeControl ("mix_amount", horizontalSlider);
    mixControl->slider->setLookAndFeel (&popUpAboveLookAndFeel);

    background = juce::ImageCache::getFromMemory (BinaryData::lumerantDelay_png, BinaryData::lumerantDelay_pngSize);

    addAndMakeVisible (optionsMenu);
    addChildComponent (modal); // last, so that when shown it lies above everything

    // Sized only after every child exists, so the resized this triggers can place all of them.
    setSize ((int) (EditorLayout::designWidth * guiSize), (int) (EditorLayout::designHeight * guiSize));

    // The about panel shows this picture in its strip, with 1x and 2x sources so it can be drawn
    // sharply at either density.
    modal.body.picture = juce::ImageCache::getFromMemory (BinaryData::about_png, BinaryData::about_pngSize);
    modal.body.pictureSources = qm::UIKit::PictureSet ({ BinaryData::about_png, BinaryData::about_pngSize },
                                                       { BinaryData2x::about_png, BinaryData2x::about_pngSize });
    modal.body.showPicture = true;
    about.window.scroller.text = qm::prepareAboutText (processor.wrapperType);
    // Same starting value showAbout sets each time the about panel opens.
    about.window.scrollY = (float) about.window.getHeight();

    delayMultiplierControl->slider->setTooltip ("Multiply the selected delay time.\ne.g. Setting 1/8 and x2\nis equivalent to 1/4 delay.");
    delayTypeSlider->slider.setTooltip ("Click and drag to choose between\nStraight, Dotted and Triplet timing.");
    bufferLockSlider->slider.setTooltip ("Fixes the feedback loop at the division selected.\nFeedback amount has no effect when engaged.");
    filterTypeControl->slider->setTooltip ("Choose between\nLow/Band/High pass\nor No filter.");
    limiterControl->button->setTooltip ("Brickwall limit the feedback to 0dB.");
    filterPositionControl->button->setTooltip ("Set the filter pre/post the feedback chain.");

    // First call: aimedBubbles is still empty here, so this creates one bubble per slider in the
    // table.
    updateValuePopups();
}

// The nine holders here are exactly the nine sliders the constructor gives a pop-up variant; a
// slider given a variant must be added to both lists.
LumerantDelayAudioProcessorEditor::~LumerantDelayAudioProcessorEditor()
{
    // No control may refer to a look-and-feel variant while the variants are destroyed.
    for (auto* holder : { &feedbackControl, &panControl, &panLfoSpeedControl, &panLfoAmountControl, &cutoffControl,
                          &resonanceControl, &filterLfoSpeedControl, &filterLfoAmountControl, &mixControl })
        if (*holder != nullptr && (*holder)->slider != nullptr)
            (*holder)->slider->setLookAndFeel (nullptr);
}

// Binds a new Control to parameterID and makes its slider or button a visible child; the caller
// owns the holder.
LumerantDelayAudioProcessorEditor::Holder LumerantDelayAudioProcessorEditor::makeControl (const juce::String& parameterID,
                                                                                          qm::UIKit::ControlType type)
{
    auto holder = std::make_unique<qm::UIKit::Control> (parameters, parameterID, type);

    if (auto* component = componentOf (holder))
        addAndMakeVisible (*component);

    return holder;
}

// A missing control, or one with only a slider, reads as off, so paint then draws the plain
// legend.
bool LumerantDelayAudioProcessorEditor::isOn (const Holder& holder) const
{
    return holder != nullptr && holder->button != nullptr && holder->button->getToggleState();
}

void LumerantDelayAudioProcessorEditor::updateLimiterLight()
{
    if (limiterLight == nullptr)
        return;

    // A null limiter parameter reads as off rather than failing.
    limiterLight->limiterEnabled = delayProcessor.feedbackLimiter != nullptr && delayProcessor.feedbackLimiter->get();
    limiterLight->repaint();
}

void LumerantDelayAudioProcessorEditor::updateFilterPositionLabel()
{
    filterPositionLabel.setText (isOn (filterPositionControl) ? "Post" : "Pre", juce::dontSendNotification);
}

void LumerantDelayAudioProcessorEditor::updateValuePopups()
{
    using EditorLayout::BubbleAnchor;

    const std::pair<Holder*, BubbleAnchor> bubbles[] = {
        { &feedbackControl, BubbleAnchor::feedbackKnob },
        { &panControl, BubbleAnchor::panKnob },
        { &panLfoSpeedControl, BubbleAnchor::leftEdgeMiddle },
        { &panLfoAmountControl, BubbleAnchor::leftEdgeMiddle },
        { &cutoffControl, BubbleAnchor::cutoffKnob },
        { &resonanceControl, BubbleAnchor::leftEdgeMiddle },
        { &filterLfoSpeedControl, BubbleAnchor::leftEdgeMiddle },
        { &filterLfoAmountControl, BubbleAnchor::leftEdgeMiddle },
        { &mixControl, BubbleAnchor::topMiddle },
    };

    // Bubbles are made only on the first call; later calls reuse them by position, so next must
    // skip the same null holders each time, which holds because the holders are set once in the
    // constructor.
    const bool firstRun = aimedBubbles.empty();
    size_t next = 0;

    for (const auto& [holder, anchor] : bubbles)
    {
        if (*holder == nullptr || (*holder)->slider == nullptr)
            continue;

        auto& slider = *(*holder)->slider;
        // The fader's bubble goes on the desktop: above the slider it would leave the window.
        slider.setPopupDisplayEnabled (true, true, holder == &mixControl ? nullptr : this, bubbleHoverTimeoutMs);

        // JUCE 7's slider aims at the edge of the whole control, transparent margins
        // included, so each bubble is re-aimed at its anchor whenever the slider places it.
        if (firstRun)
            aimedBubbles.push_back (std::make_unique<qm::UIKit::AimedValueBubble> (slider));

        // The anchor comes from the slider's current bounds, so this must run after the sliders
        // are placed; both callers call it after setSize.
        const auto point = EditorLayout::bubbleAnchor (anchor, slider.getBounds(), guiSize);
        aimedBubbles[next++]->setAnchor (point);
        // The same point is also kept on the slider under these property keys.
        slider.getProperties().set ("bubbleAnchorX", point.x);
        slider.getProperties().set ("bubbleAnchorY", point.y);
    }
}

void LumerantDelayAudioProcessorEditor::resized()
{
    // The overlay covers the whole editor, so when shown it catches every click meant for the
    // controls beneath.
    modal.setBounds (getLocalBounds());

    const auto g = guiSize;
    place (delayTimeControl, EditorLayout::delayTime, g);
    place (delayMultiplierControl, EditorLayout::delayMultiplier, g);
    place (feedbackControl, EditorLayout::feedback, g);
    place (limiterControl, EditorLayout::feedbackLimiter, g);
    place (panControl, EditorLayout::pan, g);
    place (panLfoSpeedControl, EditorLayout::panLfoSpeed, g);
    place (panLfoSyncControl, EditorLayout::panLfoSync, g);
    place (panLfoAmountControl, EditorLayout::panLfoAmount, g);
    place (cutoffControl, EditorLayout::cutoff, g);
    place (resonanceControl, EditorLayout::resonance, g);
    place (filterTypeControl, EditorLayout::filterType, g);
    place (filterLfoSpeedControl, EditorLayout::filterLfoSpeed, g);
    place (filterLfoSyncControl, EditorLayout::filterLfoSync, g);
    place (filterLfoAmountControl, EditorLayout::filterLfoAmount, g);
    place (filterPositionControl, EditorLayout::filterPosition, g);
    place (mixControl, EditorLayout::mixAmount, g);

    // These components are not Control holders, so they are placed directly, each with its own
    // null check.
    if (delayTypeSlider != nullptr)
        delayTypeSlider->slider.setBounds (EditorLayout::delayType.scaled (g));

    if (bufferLockSlider != nullptr)
        bufferLockSlider->slider.setBounds (EditorLayout::feedbackBufferLock.scaled (g));

    if (limiterLight != nullptr)
        limiterLight->setBounds (EditorLayout::limiterLight.scaled (g));

    if (panLfoShape != nullptr)
        panLfoShape->setBounds (EditorLayout::panLfoShape.scaled (g));

    if (filterLfoShape != nullptr)
        filterLfoShape->setBounds (EditorLayout::filterLfoShape.scaled (g));

    filterPositionLabel.setBounds (EditorLayout::filterPositionLabel.scaled (g));
    optionsMenu.setBounds (EditorLayout::optionsButton.scaled (g));
}

void LumerantDelayAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto scale = guiSize;
    // Source rectangle is the design size and destination is the design size times guiSize, so at
    // 0.5 the picture is drawn at half its design dimensions.
    backgroundPicture.draw (g, background, 0, 0, (int) (EditorLayout::designWidth * scale), (int) (EditorLayout::designHeight * scale),
                            0, 0, EditorLayout::designWidth, EditorLayout::designHeight);

    g.setFont (qm::UIKit::Fonts::bold.withHeight (8.0f * scale));
    g.setColour (legendColour);

    // The pan speed legend on the left and the filter one on the right each switch between sync
    // and plain form; the sync buttons' onStateChange repaints so the choice follows the
    // parameter.
    if (isOn (panLfoSyncControl))
        SpeedLegend::drawSync (g, 363.0f, scale);
    else
        SpeedLegend::drawPlain (g, scale, { 325.0f, 614.0f }, "20", { 396.0f, 614.0f }, { 359.0f, 625.0f });

    if (isOn (filterLfoSyncControl))
        SpeedLegend::drawSync (g, 886.0f, scale);
    else
        SpeedLegend::drawPlain (g, scale, { 848.0f, 614.0f }, "100", { 920.0f, 614.0f }, { 881.0f, 625.0f });
}

// Also stored in the processor, whose guiSize seeds the next editor's size in the constructor.
void LumerantDelayAudioProcessorEditor::setGuiSize (float newScale)
{
    guiSize = newScale;
    delayProcessor.guiSize = newScale;
    // setSize triggers resized, so the controls are at their new bounds before updateValuePopups
    // re-aims the bubbles from them.
    setSize ((int) (EditorLayout::designWidth * newScale), (int) (EditorLayout::designHeight * newScale));
    updateValuePopups();
    // The label's font height is tied to the scale here, not in resized, so it must be updated
    // whenever guiSize changes.
    filterPositionLabel.setFont (qm::UIKit::Fonts::semiBold.withHeight (12.0f * newScale));
}
