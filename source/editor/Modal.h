#pragma once

#include "ModalOptions.h"

#include "uikit/ButtonWithLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qm
{
/** The overlay's dark rounded panel: an optional picture strip at the left, a title, a
    message and one borrowed content component. */
class ModalBody : public juce::Component
{
public:
    ModalBody();
    ~ModalBody() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::String title;
    juce::String message;
    int flags = 0;
    juce::Component* content = nullptr; // not owned
    juce::Image picture;
    bool showPicture = false;
    int pictureWidth = 0;

private:
    /** Where content or message go: inside the margins, below the title, above the buttons
        and right of the picture strip. */
    juce::Rectangle<int> innerArea (bool contentFills) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModalBody)
};

class OKButton : public ButtonWithLabel
{
public:
    ~OKButton() override;
};

class CancelButton : public ButtonWithLabel
{
public:
    ~CancelButton() override;
};

/** Covers the whole editor with a darkened, blurred picture of it and shows one panel in
    the middle, blocking the controls underneath until OK, Cancel or (if allowed) a click
    outside the panel closes it. The picture fades in and its blur grows over about 0.4 s. */
class Modal : public juce::Component,
              public juce::Timer
{
public:
    Modal();
    ~Modal() override;

    /** Shows the overlay (or, when it is already shown, replaces its content and texts). */
    void show (const ModalOptions& options);

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    static constexpr int fadeIntervalMs = 40;

    /** Called with a ModalResult code; cleared when the overlay closes. */
    std::function<void (int result, Modal*)> onResult;

    ModalBody body;
    OKButton okButton;
    CancelButton cancelButton;
    int bodyWidth = 300;
    int bodyHeight = 100;
    juce::Image shadow;   // rebuilt by resized, not per paint
    juce::Image snapshot; // half-size window picture
    juce::Image blurred;  // blurred copy of snapshot, drawn stretched
    float fade = 1.0f;
    juce::int64 blurStep = 0;

private:
    void close (int result);

    /** An ARGB copy at half the width and height, or a null image if that would be empty. */
    static juce::Image halfSizeCopy (const juce::Image& source);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Modal)
};
} // namespace qm
