#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

/** Points HOME (and with it JUCE's application data folder) at a fresh folder of its own for
    the duration of a test. Tests run in parallel processes that share the test home, so a
    test that writes the user preset folder or ".uidefault" must not meet another's files. */
class PrivateHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* home = std::getenv ("HOME"))
            previousHome = home;

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto base = previousHome.isNotEmpty() ? juce::File (previousHome)
                                                    : juce::File::getSpecialLocation (juce::File::tempDirectory);
        home = base.getChildFile ("private-homes")
                   .getChildFile (juce::String (info->test_suite_name()) + "." + info->name() + "."
                                  + juce::String (juce::Time::getHighResolutionTicks()));
        ASSERT_TRUE (home.createDirectory());
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    juce::File home;

private:
    juce::String previousHome;
};
