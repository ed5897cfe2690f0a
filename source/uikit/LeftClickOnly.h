#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
};
} // namespace qm

namespace qm::UIKit
{
/** The widget kit's name for the same left-button filter. */
template <typename T>
using LeftClickOnly = qm::LeftClickOnly<T>;
} // namespace qm::UIKit
