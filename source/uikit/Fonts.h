#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qm::UIKit
{
/** A handle to one of the kit's fonts that reads like a juce::Font constant. The font itself
    is built on first use: making a typeface during static initialisation would run JUCE's
    font code before JUCE's own statics exist (a crash when the plug-in is loaded). The handle
    is a constant expression, so it is usable from any static initialiser. */
class KitFont
{
public:
    using Getter = const juce::Font& (*)();

    constexpr explicit KitFont (Getter g) noexcept : getter (g) {}

    const juce::Font& get() const { return getter(); }
    operator const juce::Font&() const { return getter(); }

    juce::Font withHeight (float height) const { return get().withHeight (height); }
    float getHeight() const { return get().getHeight(); }
    float getAscent() const { return get().getAscent(); }
    float getStringWidthFloat (const juce::String& text) const { return get().getStringWidthFloat (text); }
    int getStringWidth (const juce::String& text) const { return get().getStringWidth (text); }
    juce::Typeface::Ptr getTypefacePtr() const { return get().getTypefacePtr(); }

private:
    Getter getter;
};

namespace Fonts
{
/** The three embedded faces of the kit's sans-serif family (Open Sans Regular, SemiBold and
    Bold), each decoded once per process from the compiled-in TrueType data, at JUCE's default
    height of 14. */
const juce::Font& regularFont();
const juce::Font& semiBoldFont();
const juce::Font& boldFont();

// Take a copy at the height needed with withHeight().
inline constexpr KitFont regular { &regularFont };
inline constexpr KitFont semiBold { &semiBoldFont };
inline constexpr KitFont bold { &boldFont };
} // namespace Fonts
} // namespace qm::UIKit
