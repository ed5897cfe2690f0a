/*
 * Hands out one cache per process through a weak pointer, so a new one is made only after every
 * holder has dropped the old; get and set take no lock of their own.
 */
#include "ResizedImageCache.h"

namespace qm::UIKit
{
std::shared_ptr<ResizedImageCache> ResizedImageCache::getShared()
{
    static juce::SpinLock lock;
    static std::weak_ptr<ResizedImageCache> shared;

    const juce::SpinLock::ScopedLockType guard (lock);
    auto cache = shared.lock();

    if (cache == nullptr)
    {
        cache = std::make_shared<ResizedImageCache>();
        shared = cache;
    }

    return cache;
}

juce::Image ResizedImageCache::get (juce::uint64 key) const
{
    const auto it = images.find (key);
    // A key never set gives a null image.
    return it != images.end() ? it->second : juce::Image();
}

void ResizedImageCache::set (juce::uint64 key, const juce::Image& image)
{
    images[key] = image;
}
} // namespace qm::UIKit
