#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <type_traits>

namespace qm
{
/** Lets only left-button presses, drags and releases reach the wrapped control, so right
    and middle clicks neither move nor click it. Double-clicks and the wheel pass as usual. */
template <typename T>
class LeftClickOnly : public T
{
public:
    using T::T;
    ~LeftClickOnly() override = default;

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            T::mouseDown (e);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            T::mouseDrag (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            T::mouseUp (e);
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        if constexpr (std::is_base_of_v<juce::Slider, T>)
        {
            // The keys JUCE's slider acts on: the four arrows without modifiers.
            const bool changesValue = ! key.getModifiers().isAnyModifierKeyDown()
                                      && (key == juce::KeyPress::upKey || key == juce::KeyPress::downKey
                                          || key == juce::KeyPress::leftKey || key == juce::KeyPress::rightKey);

            if (changesValue)
            {
                const juce::Slider::ScopedDragNotification gesture (*this);
                return T::keyPressed (key);
            }
        }

        return T::keyPressed (key);
    }
};
} // namespace qm

namespace qm::UIKit
{
/** The widget kit's name for the same left-button filter. */
template <typename T>
using LeftClickOnly = qm::LeftClickOnly<T>;
} // namespace qm::UIKit
