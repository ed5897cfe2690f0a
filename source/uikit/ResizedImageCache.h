#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <memory>

namespace qm::UIKit
{
/** A process-wide store of pre-scaled images, shared by the editor and the knobs. The kit's
    drawing paths scale their artwork on every paint and keep nothing here; the handle exists
    so that holders share one object that lives exactly as long as they do. */
class ResizedImageCache
{
public:
    /** The shared cache, created on the first request and destroyed with its last holder. */
    static std::shared_ptr<ResizedImageCache> getShared();

    juce::Image get (juce::uint64 key) const;
    void set (juce::uint64 key, const juce::Image& image);

private:
    std::map<juce::uint64, juce::Image> images;
};
} // namespace qm::UIKit
