#pragma once

#include "ModalOptions.h"

#include "uikit/ButtonWithLabel.h"
#include "uikit/PictureSet.h"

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
    /** Where picture comes from in every resolution (its 2x artwork); empty for a picture
        that has only itself. */
    UIKit::PictureSet pictureSources;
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

    /** A picture of the whole window that holds the component, at the window's physical
        pixels (two per pixel on a screen at 200 %), for ModalOptions::background. */
    static juce::Image windowPicture (juce::Component& inWindow);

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

    // The window picture's pixels per pixel of the overlay (its blur grows with it), and the
    // physical pixels per pixel the shadow was made for (it is remade when a paint has more).
    float pictureScale = 1.0f;
    float shadowScale = 1.0f;

private:
    void close (int result);
    void makeShadow();
    void takePicture (const juce::Image& window);

    /** An ARGB copy at half the width and height, or a null image if that would be empty. */
    static juce::Image halfSizeCopy (const juce::Image& source);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Modal)
};
} // namespace qm
