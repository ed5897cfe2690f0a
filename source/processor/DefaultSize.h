#pragma once

/** The default editor scale for new instances, kept in the ".uidefault" file. */
namespace DefaultSize
{
/** The editor's medium size, the scale of an instance without a usable default-size file. */
inline constexpr float standardScale = 0.666f;

/** The scale stored in the file, or fallback when there is no file (or a folder of that
    name). A file whose text is not a positive number gives standardScale. */
float readOr (float fallback);

/** Replaces the file's content with the scale as JUCE writes a double ("0.666", "1", "0.5");
    a failed write keeps the old content. Returns false on failure (callers do not report it). */
bool write (float scale);
} // namespace DefaultSize
