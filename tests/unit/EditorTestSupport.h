#pragma once

// Helpers shared by the editor control and modal overlay tests: mouse events made by hand
// (the tests run without a display), the message loop, pixel comparison and review images.

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// JUCE's own one-message step of the Linux event loop (juce_linux_Messaging.cpp). The
// public runDispatchLoopUntil() exists only where modal loops are permitted, which this
// plug-in build switches off.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace EditorTestSupport
{
inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

/** An event as JUCE would deliver it to `target`, pressed at `downPosition`. */
inline juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                                    juce::Point<float> downPosition)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, downPosition, now, 1, position != downPosition);
}

inline juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    return mouseEvent (target, position, mods, position);
}

/** Runs the message loop on this (the message) thread for a while: posted messages,
    asynchronous updates and timers are delivered. */
inline void pumpMessages (int milliseconds = 50)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

/** The component painted on its own into a cleared ARGB image. */
inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

/** True when the area of `image` at `topLeft` holds exactly the pixels of `expected`. */
inline bool regionEquals (const juce::Image& image, juce::Point<int> topLeft, const juce::Image& expected)
{
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            if (image.getPixelAt (topLeft.x + x, topLeft.y + y).getARGB() != expected.getPixelAt (x, y).getARGB())
                return false;
    return true;
}

inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    return a.getBounds() == b.getBounds() && regionEquals (a, {}, b);
}

/** build/review/overlay beside the test program (which sits in build/tests). */
inline juce::File reviewFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                      .getParentDirectory().getParentDirectory().getChildFile ("review").getChildFile ("overlay");
    folder.createDirectory();
    return folder;
}

inline bool writeReviewImage (const juce::Image& image, const juce::String& name)
{
    auto file = reviewFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

/** An image scaled up without smoothing, so small controls can be looked at closely. */
inline juce::Image enlarged (const juce::Image& image, int factor, juce::Colour background)
{
    juce::Image big (juce::Image::ARGB, image.getWidth() * factor, image.getHeight() * factor, true);
    juce::Graphics g (big);
    g.fillAll (background);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) factor));
    return big;
}
} // namespace EditorTestSupport
