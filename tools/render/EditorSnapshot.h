#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

class LumerantDelayAudioProcessor;

namespace Render
{
/** The plug-in's editor for the processor's current settings, painted into an image at the
    given scale (none: the processor's own guiSize) with pixelScale physical pixels per
    logical pixel, as a screen or host at that scale shows it: the window's size times
    pixelScale, rounded up. Needs no display: the editor is never put on the desktop. */
juce::Image paintEditor (LumerantDelayAudioProcessor& processor, std::optional<float> scale, float pixelScale = 1.0f);

/** paintEditor encoded as PNG; empty when encoding failed. */
juce::MemoryBlock editorSnapshotPng (LumerantDelayAudioProcessor& processor, std::optional<float> scale,
                                     float pixelScale = 1.0f);
} // namespace Render
