#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qm
{
/** Bits of ModalOptions::flags. */
enum ModalFlags : int
{
    modalOKButton = 1,           // OK button shown
    modalCancelButton = 2,       // Cancel button shown
    modalClickOutsideCloses = 4, // a left click on the darkened area closes the overlay
    modalShowTitle = 8,          // title shown; 30 pixels are reserved for it
    modalShowMessage = 16,       // message shown
    modalOKDisabled = 32,        // OK button shown disabled
    modalContentFills = 64,      // the content component fills the whole panel
    modalNoPicture = 128         // the panel's picture strip is hidden
};

/** What the overlay reports through Modal::onResult. */
enum ModalResult : int
{
    modalResultOK = 1,
    modalResultCancel = 2,
    modalResultClickedOutside = 3,
    modalResultShown = 4
};

/** One showing of the overlay. */
struct ModalOptions
{
    /** Picture of the window to blur behind the panel; null lets the overlay take its own. */
    juce::Image* background = nullptr;
    juce::String title;
    juce::String message;
    int flags = 0;
    /** Panel size in pixels; 0 keeps the previous size. */
    int width = 0;
    int height = 0;
    /** Shown inside the panel while the overlay is open; not owned. */
    juce::Component* content = nullptr;
    /** Show at once, without the fade-in. */
    bool noFade = false;
};
} // namespace qm
