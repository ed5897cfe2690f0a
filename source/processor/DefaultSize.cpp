#include "DefaultSize.h"

#include "UserFolders.h"

namespace DefaultSize
{
float readOr (float fallback)
{
    const auto file = UserFolders::getDefaultSizeFile();
    if (! file.existsAsFile())
        return fallback;

    // A text that is not a positive number would open an empty window: keep the default.
    const auto scale = static_cast<float> (file.loadFileAsString().getDoubleValue());
    return scale > 0.0f ? scale : 0.666f;
}

void write (float scale)
{
    UserFolders::getDefaultSizeFile().replaceWithText (juce::String (static_cast<double> (scale)), false, false, nullptr);
}
} // namespace DefaultSize
