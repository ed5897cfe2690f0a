/*
 * Checks the embedded resource table against the files in the resources folder. It confirms the
 * four names and their original filenames, in order. It confirms that lookup by name gives the
 * right data pointer and a size equal to the file's length on disk. Every other name, including
 * null, gives null and a size of 0. resourceFile finds that folder from this source file's own
 * path, and nameHash recomputes the lookup's hash so known values can be pinned.
 */
#include "BinaryData.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
juce::File resourceFile (const char* name)
{
    // Ninja may compile with paths relative to the build folder, two levels above the tests.
    const auto buildRoot = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                               .getParentDirectory().getParentDirectory();
    // The three parent steps go from this file up through tests/unit and tests to the project
    // root, which holds the resources folder.
    return buildRoot.getChildFile (__FILE__).getParentDirectory().getParentDirectory().getParentDirectory()
        .getChildFile ("resources").getChildFile (name);
}

// The lookup's hash: h = 31 h + c over the name's bytes taken as signed chars, modulo 2^32.
juce::uint32 nameHash (const char* name)
{
    juce::uint32 h = 0;
    for (; *name != 0; ++name)
        h = 31u * h + (juce::uint32) (juce::int32) (signed char) *name;
    return h;
}
} // namespace

TEST (UIKitBinaryData, ListsExactlyTheFourNamedResourcesInOrder)
{
    // An assert rather than an expect, so the fixed loop of four never reads past a shorter list.
    ASSERT_EQ (BinaryData::namedResourceListSize, 4);
    const char* names[] = { "about_png", "about_txt", "delay_type_png", "lumerantDelay_png" };
    const char* files[] = { "about.png", "about.txt", "delay_type.png", "lumerantDelay.png" };

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_STREQ (BinaryData::namedResourceList[i], names[i]);
        EXPECT_STREQ (BinaryData::originalFilenames[i], files[i]);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (names[i]), files[i]);
    }

    // Lookup takes the resource name only: an original filename is not a key, and the match is
    // case-sensitive.
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("about.txt"), nullptr);
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("About_txt"), nullptr);
}

TEST (UIKitBinaryData, LooksUpByNameAndGivesNullAndZeroOtherwise)
{
    int size = -1;
    const auto* text = BinaryData::getNamedResource ("about_txt", size);
    ASSERT_NE (text, nullptr);
    EXPECT_EQ (text, BinaryData::about_txt);
    EXPECT_EQ (size, BinaryData::about_txtSize);
    // The reported size must equal the byte length of the file the resource came from.
    EXPECT_EQ ((juce::int64) size, resourceFile ("about.txt").getSize());

    const struct { const char* name; const char* data; int size; } known[] = {
        { "about_png", BinaryData::about_png, BinaryData::about_pngSize },
        { "delay_type_png", BinaryData::delay_type_png, BinaryData::delay_type_pngSize },
        { "lumerantDelay_png", BinaryData::lumerantDelay_png, BinaryData::lumerantDelay_pngSize },
    };
    for (auto& k : known)
    {
        size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (k.name, size), k.data) << k.name;
        EXPECT_EQ (size, k.size) << k.name;
        EXPECT_EQ ((juce::int64) size, resourceFile (BinaryData::getNamedResourceOriginalFilename (k.name)).getSize());
    }

    // Near misses and edge names: an original filename, an empty string, a case change, a trailing
    // space, and bytes from 0x80 up, which enter the hash as negative values.
    for (const char* unknown : { "about.txt", "", "lumerantdelay_png", "about_txt ", "\xc3\xa9t\xc3\xa9" })
    {
        size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (unknown, size), nullptr) << unknown;
        EXPECT_EQ (size, 0) << unknown;
    }

    size = -1;
    // A null name must also give null and reset size to 0 rather than leave the caller's -1.
    EXPECT_EQ (BinaryData::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (UIKitBinaryData, NameHashTakesBytesAsSigned)
{
    EXPECT_EQ (nameHash ("about_png"), 2955638391u);
    // A byte from 0x80 up counts as negative: "\xff" hashes to 2^32 - 1, not 255.
    EXPECT_EQ (nameHash ("\xff"), 0xffffffffu);
}
