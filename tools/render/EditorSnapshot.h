#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

class LumerantDelayAudioProcessor;

namespace Render
{
/** The plug-in's editor for the processor's current settings, painted into an image at the
    given scale (none: the processor's own guiSize). Needs no display: the editor is never
    put on the desktop. */
juce::Image paintEditor (LumerantDelayAudioProcessor& processor, std::optional<float> scale);

/** paintEditor written as a PNG file, replacing the file only once the image is complete.
    False when the file cannot be written. */
bool writeEditorSnapshot (LumerantDelayAudioProcessor& processor, std::optional<float> scale, const juce::File& target);
} // namespace Render
