#pragma once

/** The default editor scale for new instances, kept in the ".uidefault" file. */
namespace DefaultSize
{
/** The scale stored in the file, or fallback when there is no file. */
float readOr (float fallback);

/** Replaces the file's content with the scale; a failed write keeps the old content. */
void write (float scale);
} // namespace DefaultSize
