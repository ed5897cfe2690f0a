#include "EditorSnapshot.h"

#include "AudioFiles.h"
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

bool writeEditorSnapshot (LumerantDelayAudioProcessor& processor, std::optional<float> scale, const juce::File& target)
{
    const auto image = paintEditor (processor, scale);

    ReplacingFile file (target);
    {
        juce::FileOutputStream stream (file.temporaryFile());
        if (! stream.openedOk() || ! stream.setPosition (0) || ! stream.truncate().wasOk())
            return false;

        juce::PNGImageFormat png;
        if (! png.writeImageToStream (image, stream))
            return false;

        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    return file.commit();
}
} // namespace Render
