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

/** paintEditor encoded as PNG; empty when encoding failed. */
juce::MemoryBlock editorSnapshotPng (LumerantDelayAudioProcessor& processor, std::optional<float> scale);
} // namespace Render
