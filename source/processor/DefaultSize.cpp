#include "DefaultSize.h"

#include "DurableFile.h"
#include "PresetXml.h"
#include "UserFolders.h"

#include <cmath>

namespace DefaultSize
{
float readOr (float fallback)
{
    const auto file = UserFolders::getDefaultSizeFile();
    if (! file.existsAsFile())
        return fallback;

    // A text that is not a positive number would open an empty window: use the standard
    // scale instead (not the fallback, which a caller may pass as anything).
    const auto scale = static_cast<float> (PresetXml::readNumber (file.loadFileAsString()));
    return std::isfinite (scale) && scale > 0.0f ? scale : standardScale;
}

bool write (float scale)
{
    const auto file = UserFolders::getDefaultSizeFile();
    file.getParentDirectory().createDirectory();

    const auto text = juce::String (static_cast<double> (scale));
    return DurableFile::replaceWith (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace DefaultSize
