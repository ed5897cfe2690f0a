#pragma once

#include <juce_core/juce_core.h>

/** Pieces of Turtle text shared by the control-port plug-in's description files. */
namespace Lv2Controls::Description::Turtle
{
/** A string literal with its quotes, backslashes and line breaks escaped. */
juce::String quoted (const juce::String& text);

/** An IRI reference. */
juce::String iri (const juce::String& address);

/** The prefixes every file uses. */
extern const char* const prefixes;

/** text in lower case with every other character than a-z and 0-9 as "-". */
juce::String slugOf (const juce::String& text);
} // namespace Lv2Controls::Description::Turtle
