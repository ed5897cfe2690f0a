/*
 * Builds the plug-in editor off screen for the processor, paints it into an ARGB image whose size
 * comes from the window size and a pixel factor, and can encode that image as PNG. The PNG path
 * always goes through paintEditor, so both use one size rule.
 */
#include "EditorSnapshot.h"

#include "editor/PluginEditor.h"

#include <cmath>

namespace Render
{
juce::Image paintEditor (LumerantDelayAudioProcessor& processor, std::optional<float> scale, float pixelScale)
{
    // Set before the editor is built, so the editor is built at this scale; the value stays on the
    // processor afterwards.
    if (scale)
        processor.guiSize = *scale;

    LumerantDelayAudioProcessorEditor editor (processor, processor.parameters);
    // Rounds up and never goes below 1: a 301-pixel width at 1.5 gives ceil(451.5) = 452.
    const auto pixels = [pixelScale] (int size) { return juce::jmax (1, (int) std::ceil ((float) size * pixelScale)); };
    juce::Image image (juce::Image::ARGB, pixels (editor.getWidth()), pixels (editor.getHeight()), true);
    juce::Graphics g (image);

    // At one pixel per pixel the context stays untransformed, as a window at 100 % paints.
    if (pixelScale != 1.0f)
        g.addTransform (juce::AffineTransform::scale (pixelScale));

    editor.paintEntireComponent (g, true);
    return image;
}

juce::MemoryBlock editorSnapshotPng (LumerantDelayAudioProcessor& processor, std::optional<float> scale, float pixelScale)
{
    const auto image = paintEditor (processor, scale, pixelScale);
    juce::MemoryBlock png;
    juce::MemoryOutputStream stream (png, false);
    if (! juce::PNGImageFormat().writeImageToStream (image, stream))
        return {};
    stream.flush();
    return png;
}
} // namespace Render
