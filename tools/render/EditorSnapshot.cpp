#include "EditorSnapshot.h"

#include "editor/PluginEditor.h"

namespace Render
{
juce::Image paintEditor (LumerantDelayAudioProcessor& processor, std::optional<float> scale)
{
    if (scale)
        processor.guiSize = *scale;

    LumerantDelayAudioProcessorEditor editor (processor, processor.parameters);
    juce::Image image (juce::Image::ARGB, juce::jmax (1, editor.getWidth()), juce::jmax (1, editor.getHeight()), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
    return image;
}

juce::MemoryBlock editorSnapshotPng (LumerantDelayAudioProcessor& processor, std::optional<float> scale)
{
    const auto image = paintEditor (processor, scale);
    juce::MemoryBlock png;
    juce::MemoryOutputStream stream (png, false);
    if (! juce::PNGImageFormat().writeImageToStream (image, stream))
        return {};
    stream.flush();
    return png;
}
} // namespace Render
