/*
 * Decodes each embedded TrueType face once, on its first call, into a function-local static. C++
 * initialises such statics on first use, even across threads, and the returned reference stays
 * valid until the process exits.
 */
#include "Fonts.h"

#include "UIKitBinaryData.h"

namespace qm::UIKit::Fonts
{
namespace
{
juce::Font load (const char* data, int size)
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
}
} // namespace

const juce::Font& regularFont()
{
    static const juce::Font font = load (UIKitBinaryData::OpenSansRegular_ttf, UIKitBinaryData::OpenSansRegular_ttfSize);
    return font;
}

const juce::Font& semiBoldFont()
{
    static const juce::Font font = load (UIKitBinaryData::OpenSansSemibold_ttf, UIKitBinaryData::OpenSansSemibold_ttfSize);
    return font;
}

const juce::Font& boldFont()
{
    static const juce::Font font = load (UIKitBinaryData::OpenSansBold_ttf, UIKitBinaryData::OpenSansBold_ttfSize);
    return font;
}
} // namespace qm::UIKit::Fonts
