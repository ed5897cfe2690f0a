#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace qm::UIKit
{
/** The bytes of one embedded PNG picture; empty where a picture has no such file. */
struct EmbeddedPng
{
    const char* data = nullptr;
    int size = 0;
};

/** One embedded picture decoded once for the whole process, with a hue turn if one is given,
    and shared by every control and editor that draws it while any of them holds it; then
    freed. It is decoded at the first call that needs its pixels, never at construction, and
    keeps the reductions made from it (a few sizes at most) for as long as it lives. Message
    thread, or any one thread at a time per holder; the process-wide store is locked. */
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

    /** `area` of the picture shrunk to width x height by area averaging (reduceImage). */
    juce::Image reduced (juce::Rectangle<int> area, int width, int height) const;

    /** Whether this handle has had its picture decoded (shared or its own). */
    bool isDecoded() const noexcept { return held != nullptr; }

    struct Decoded;

private:
    Decoded& decoded() const;

    EmbeddedPng png;
    float hue = 0.0f;
    mutable std::shared_ptr<Decoded> held;
};
} // namespace qm::UIKit
