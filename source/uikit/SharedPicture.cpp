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

    juce::Image image;
    std::mutex lock;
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

SharedPicture::Decoded& SharedPicture::decoded() const
{
    if (held != nullptr)
        return *held;

    const std::lock_guard<std::mutex> guard (storeLock());
    auto& slot = store()[{ png.data, hue }];
    held = slot.lock();

    if (held == nullptr)
    {
        held = std::make_shared<Decoded>();

        if (exists())
        {
            held->image = juce::ImageFileFormat::loadFrom (png.data, (size_t) png.size);

            if (hue != 0.0f)
                rotateHue (held->image, hue);
        }

        slot = held;
    }

    return *held;
}

juce::Image SharedPicture::full() const
{
    return decoded().image;
}

juce::Image SharedPicture::reduced (juce::Rectangle<int> area, int width, int height) const
{
    auto& d = decoded();
    const std::lock_guard<std::mutex> guard (d.lock);

    for (auto it = d.reductions.begin(); it != d.reductions.end(); ++it)
    {
        if (it->area == area && it->width == width && it->height == height)
        {
            std::rotate (d.reductions.begin(), it, it + 1);
            return d.reductions.front().image;
        }
    }

    auto image = reduceImage (d.image, area, width, height);
    d.reductions.insert (d.reductions.begin(), { area, width, height, image });

    if (d.reductions.size() > Decoded::maxReductions)
        d.reductions.pop_back();

    return image;
}
} // namespace qm::UIKit
