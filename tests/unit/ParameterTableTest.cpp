#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
juce::RangedAudioParameter& parameter (LumerantDelayAudioProcessor& processor, const char* id)
{
    auto* p = processor.parameters.getParameter (id);
    if (p == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *p;
}

} // namespace

TEST (ParameterTable, ListsTwentyParametersInHostOrderWithVersionHintOne)
{
    LumerantDelayAudioProcessor processor;
    const auto& list = processor.getParameters();
    ASSERT_EQ (list.size(), 20);

    for (size_t i = 0; i < ParameterIds::inHostOrder.size(); ++i)
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (list[(int) i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->paramID, ParameterIds::inHostOrder[i]);
        EXPECT_EQ (withId->getVersionHint(), 1);
    }
}

TEST (ParameterTable, DefaultsReadAsTheHostShowsThem)
{
    LumerantDelayAudioProcessor processor;
    const std::vector<std::string> expected { "1/16", "x3", "Straight", "69%", "Off", "Off", "C", "1.00 Hz",
                                              "Triangle", "Off", "+100%", "1330 Hz", "Mild", "None", "1.00 Hz",
                                              "Triangle", "Off", "+100%", "Post", "100W/0D" };
    const auto& list = processor.getParameters();
    ASSERT_EQ ((size_t) list.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (list[(int) i]->getCurrentValueAsText().toStdString(), expected[i]) << ParameterIds::inHostOrder[i];
}
