/*
 * Keeps two mute choices, one for JACK and one for other device types, and swaps JUCE's mute value
 * between them whenever the device manager changes type. The constructor reads both from the
 * settings and applies the current type's choice. finish stores the last value and detaches;
 * writeTo saves both.
 */
#include "InputMute.h"

InputMute::InputMute (juce::Value& muteValue, const juce::PropertySet& settings, juce::AudioDeviceManager& devices)
    : mute (&muteValue), deviceManager (&devices)
{
    muted[other] = settings.getBoolValue (otherDevicesKey, true);
    muted[jack] = settings.getBoolValue (jackKey, false);

    deviceManager->addChangeListener (this);
    deviceTypeIs (deviceManager->getCurrentAudioDeviceType());
}

InputMute::~InputMute()
{
    finish();
}

InputMute::Kind InputMute::kindOf (const juce::String& typeName)
{
    // An empty type name means there is no device type; the mute value is then left as it is.
    if (typeName.isEmpty())
        return none;
    return typeName == "JACK" ? jack : other;
}

void InputMute::deviceTypeIs (const juce::String& typeName)
{
    const auto next = kindOf (typeName);
    // After finish() mute is null, so later calls do nothing.
    if (next == current || mute == nullptr)
        return;

    // The outgoing kind's value is stored first, so a toggle made while on that kind survives the
    // switch.
    if (current != none)
        muted[current] = (bool) mute->getValue();

    current = next;
    if (current != none)
        mute->setValue (muted[current]);
}

void InputMute::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (deviceManager != nullptr)
        deviceTypeIs (deviceManager->getCurrentAudioDeviceType());
}

void InputMute::finish()
{
    if (deviceManager == nullptr)
        return;

    if (current != none)
        muted[current] = (bool) mute->getValue();

    deviceManager->removeChangeListener (this);
    deviceManager = nullptr;
    mute = nullptr;
}

void InputMute::writeTo (juce::PropertySet& settings) const
{
    settings.setValue (otherDevicesKey, muted[other]);
    settings.setValue (jackKey, muted[jack]);
}
