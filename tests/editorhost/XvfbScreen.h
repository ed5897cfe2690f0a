#pragma once

// What the private Xvfb of a test command shows: its frame buffer file (Xvfb -fbdir, an XWD
// image that the server keeps current) read back as an image, for screenshots of windows
// that other code paints (a hosted plug-in's editor lives in its own X window).

#include <juce_gui_basics/juce_gui_basics.h>

namespace XvfbScreen
{
inline juce::uint32 bigEndianWord (const juce::MemoryBlock& data, size_t index)
{
    return juce::ByteOrder::bigEndianInt (static_cast<const char*> (data.getData()) + index * 4);
}

/** The part of the screen within the area (the whole screen by default), or a null image
    when the frame buffer file is missing, not 32-bit XWD, or the area lies off the screen. */
inline juce::Image grab (const juce::File& frameBufferFolder, juce::Rectangle<int> area = { 0, 0, 1 << 16, 1 << 16 })
{
    juce::MemoryBlock data;
    if (! frameBufferFolder.getChildFile ("Xvfb_screen0").loadFileAsData (data) || data.getSize() < 100)
        return {};

    const auto headerSize = bigEndianWord (data, 0);
    const auto width = (int) bigEndianWord (data, 4);
    const auto height = (int) bigEndianWord (data, 5);
    const auto bitsPerPixel = bigEndianWord (data, 11);
    const auto bytesPerLine = bigEndianWord (data, 12);
    const auto colourCount = bigEndianWord (data, 19);
    const size_t pixelsStart = headerSize + colourCount * 12;

    if (bitsPerPixel != 32 || width <= 0 || height <= 0 || data.getSize() < pixelsStart + (size_t) bytesPerLine * (size_t) height)
        return {};

    area = area.getIntersection ({ 0, 0, width, height });
    if (area.isEmpty())
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    const auto* pixels = static_cast<const juce::uint8*> (data.getData()) + pixelsStart;

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // 0x00RRGGBB, least significant byte first
            const auto* p = pixels + (size_t) (area.getY() + y) * bytesPerLine + (size_t) (area.getX() + x) * 4;
            image.setPixelAt (x, y, juce::Colour (p[2], p[1], p[0]));
        }

    return image;
}

inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}
} // namespace XvfbScreen
