#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>

namespace qm::UIKit
{
/** The bytes of one embedded PNG picture; empty where a picture has no such file. */
struct EmbeddedPng
{
    const char* data = nullptr;
    int size = 0;
};

/** One embedded picture, with a hue turn if one is given, shared by every control and editor
    that draws it while any of them holds it; then freed. Nothing is decoded at construction:
    full() decodes the picture once for all holders and keeps it, and reduced() keeps the
    reductions made from it (a few sizes at most) without keeping the picture itself, which
    is decoded again only for a size not made yet. The process-wide store and each picture
    are locked, so holders on different threads may share it. */
class SharedPicture
{
public:
    SharedPicture() = default;
    SharedPicture (EmbeddedPng png, float hueDegrees = 0.0f);
    ~SharedPicture();

    // A copy is another handle to the same shared picture.
    SharedPicture (const SharedPicture&) = default;
    SharedPicture& operator= (const SharedPicture&) = default;

    bool exists() const noexcept { return png.data != nullptr && png.size > 0; }

    /** The whole picture (a null image if it cannot be decoded). */
    juce::Image full() const;

    /** `area` of the picture shrunk to width x height by area averaging (reduceImage). A size
        not made yet is made from `whole` when one is given (a copy of the same pixels that
        the caller already holds), else from the picture decoded for the purpose. */
    juce::Image reduced (juce::Rectangle<int> area, int width, int height, const juce::Image& whole = {}) const;

    /** Whether this handle has needed the picture's pixels: decoded, or reductions of them. */
    bool isInUse() const noexcept { return held != nullptr; }

    struct Decoded;

private:
    Decoded& shared() const;
    juce::Image decode() const;

    EmbeddedPng png;
    float hue = 0.0f;
    mutable std::shared_ptr<Decoded> held;
};
} // namespace qm::UIKit
