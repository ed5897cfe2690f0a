/*
 * Keeps one Decoded record per embedded PNG and hue in a process-wide map of weak pointers, so
 * handles to the same picture share it and it dies with the last one. A handle finds its record
 * once through shared(); full() and reduced() then work under that record's own mutex, full()
 * keeping the whole decoded image and reduced() a short most-recently-used list of shrunk regions.
 */
#include "SharedPicture.h"

#include "ImageReduction.h"
#include "RotateHue.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace qm::UIKit
{
struct SharedPicture::Decoded
{
    struct Reduction
    {
        juce::Rectangle<int> area;
        int width, height;
        juce::Image image;
    };

    // A picture is drawn at a handful of sizes at once (the knobs' lights by three knob
    // kinds, an editor being resized); older reductions make way for new ones.
    static constexpr size_t maxReductions = 8;

    std::mutex lock;
    bool decoded = false;
    juce::Image image;
    std::vector<Reduction> reductions; // most recently used first
};

namespace
{
using Key = std::pair<const char*, float>;

std::mutex& storeLock()
{
    static std::mutex lock;
    return lock;
}

std::map<Key, std::weak_ptr<SharedPicture::Decoded>>& store()
{
    static std::map<Key, std::weak_ptr<SharedPicture::Decoded>> pictures;
    return pictures;
}
} // namespace

SharedPicture::SharedPicture (EmbeddedPng pngToShare, float hueDegrees)
    : png (pngToShare), hue (hueDegrees)
{
}

SharedPicture::~SharedPicture() = default;

juce::Image SharedPicture::decode() const
{
    if (! exists())
        return {};

    auto image = juce::ImageFileFormat::loadFrom (png.data, (size_t) png.size);
    if (hue != 0.0f)
        rotateHue (image, hue);
    return image;
}

SharedPicture::Decoded& SharedPicture::shared() const
{
    // The record is cached in the handle, so the store lock is taken only on a handle's first use.
    if (held != nullptr)
        return *held;

    const std::lock_guard<std::mutex> guard (storeLock());
    // Keyed on the data pointer's address and the hue, not on the bytes; operator[] adds an empty
    // slot on first use, and a slot whose record has expired is filled again below.
    auto& slot = store()[{ png.data, hue }];
    held = slot.lock();

    if (held == nullptr)
    {
        held = std::make_shared<Decoded>();
        slot = held;
    }

    return *held;
}

juce::Image SharedPicture::full() const
{
    auto& d = shared();
    const std::lock_guard<std::mutex> guard (d.lock);

    if (! d.decoded)
        d.image = decode();

    // Set even when decoding fails, so a PNG that cannot be decoded is not tried again and its
    // null image is returned.
    d.decoded = true;
    return d.image;
}

juce::Image SharedPicture::reduced (juce::Rectangle<int> area, int width, int height, const juce::Image& whole) const
{
    auto& d = shared();
    const std::lock_guard<std::mutex> guard (d.lock);

    for (auto it = d.reductions.begin(); it != d.reductions.end(); ++it)
    {
        if (it->area == area && it->width == width && it->height == height)
        {
            // Moves the hit to the front and leaves the others in order.
            std::rotate (d.reductions.begin(), it, it + 1);
            return d.reductions.front().image;
        }
    }

    // With no image given and none kept, the picture is decoded just for this reduction and then
    // dropped.
    auto image = reduceImage (whole.isValid() ? whole : d.decoded ? d.image : decode(), area, width, height);
    d.reductions.insert (d.reductions.begin(), { area, width, height, image });

    if (d.reductions.size() > Decoded::maxReductions)
        d.reductions.pop_back();

    return image;
}
} // namespace qm::UIKit
