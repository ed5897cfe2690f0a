#pragma once

#include <juce_graphics/juce_graphics.h>

/** The kit's five colours. Every translation unit gets its own copy, built during static
    initialisation, so they exist before any kit object. */
namespace qm::UIKit::Palette
{
static const juce::Colour lightGrey { 0xf0aaaaaau };
static const juce::Colour darkGrey { 0xff222222u };
static const juce::Colour midGrey { 0xff444444u };
static const juce::Colour green { 0xff0cca23u };
static const juce::Colour red { 0xffde1919u };
} // namespace qm::UIKit::Palette
