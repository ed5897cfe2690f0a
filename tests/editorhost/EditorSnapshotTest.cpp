// The editor painted as lumerant-render's --editor-snapshot paints it, at one and at two
// physical pixels per pixel: the 1x pictures stay as they were, the 2x ones carry detail that
// no enlargement of the 1x can have, and the larger artwork is decoded only when needed.
#include "EditorLegends.h"
#include "FineDetail.h"

#include "BinaryData2x.h"
#include "editor/PluginEditor.h"
#include "tools/render/EditorSnapshot.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{
using Editor = LumerantDelayAudioProcessorEditor;

/** FNV-1a over every pixel's ARGB: one number for a whole picture. */
juce::uint64 pixelHash (const juce::Image& image)
{
    juce::uint64 hash = 14695981039346656037ull;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            auto argb = image.getPixelAt (x, y).getARGB();
            for (int i = 0; i < 4; ++i, argb >>= 8)
                hash = (hash ^ (argb & 0xffu)) * 1099511628211ull;
        }
    return hash;
}

void setParameter (LumerantDelayAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

} // namespace

TEST (EditorSnapshot, AtTwoPixelsPerPixelEveryControlAndLegendHasDetailNoEnlargementHas)
{
    LumerantDelayAudioProcessor processor;
    const auto oneX = Render::paintEditor (processor, 1.0f, 1.0f);
    const auto twoX = Render::paintEditor (processor, 1.0f, 2.0f);
    ASSERT_EQ (twoX.getBounds(), juce::Rectangle<int> (2000, 1800));

    auto check = [&] (const juce::String& name, juce::Rectangle<int> area)
    {
        SCOPED_TRACE (name + " at " + area.toString());
        const auto drawn = FineDetail::blockVariance (twoX, area * 2);
        const auto enlarged = FineDetail::enlargedBlockVariance (oneX, area);
        // Doubled pixels hold no detail in a 2 x 2 block, whatever the picture.
        EXPECT_EQ (FineDetail::blockVariance (FineDetail::doubled (oneX, area), { area.getWidth() * 2, area.getHeight() * 2 }), 0.0);
        EXPECT_GT (drawn, FineDetail::moreThanEnlarged * enlarged) << "2x " << drawn << ", 1x enlarged " << enlarged;
    };

    processor.guiSize = 1.0f;
    Editor editor (processor, processor.parameters);
    int controls = 0;
    for (auto* child : editor.getChildren())
    {
        if (child == &editor.modal || ! child->isVisible())
            continue;
        check (typeid (*child).name(), child->getBounds().getIntersection (editor.getLocalBounds()));
        ++controls;
    }
    EXPECT_EQ (controls, 23); // 20 parameter controls, the limiter light, the label, the options button

    for (const auto& [name, area] : EditorLegends::areas)
        check (name, area);
}

TEST (EditorSnapshot, OnePixelPerPixelPaintsAsBefore)
{
    // The pixels of the snapshots as the editor painted them before there was 2x artwork (the
    // PNGs lumerant-render wrote then are the same to the byte). A change here changes what
    // every user at 100 % sees: look at the pictures before taking new numbers.
    struct Case
    {
        float scale;
        bool changed;
        juce::uint64 hash;
    };
    const Case cases[] = {
        { 0.5f, false, 0x73e75ec62369e991ull },
        { 0.666f, false, 0x8a09ce9322978454ull },
        { 1.0f, false, 0x63c636ac4914f3a3ull },
        { 0.666f, true, 0x84ed5ffd44ab1861ull },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + (c.changed ? " with synced LFOs, Post, limiter on" : " at the defaults"));
        LumerantDelayAudioProcessor processor;
        if (c.changed)
        {
            setParameter (processor, "pan_lfo_sync", 1.0f);
            setParameter (processor, "filter_lfo_sync", 1.0f);
            setParameter (processor, "filter_position", 1.0f);
            setParameter (processor, "feedback_limiter", 1.0f);
            setParameter (processor, "feedback_buffer_lock", 5.0f);
            setParameter (processor, "delay_type", 2.0f);
        }
        EXPECT_EQ (pixelHash (Render::paintEditor (processor, c.scale, 1.0f)), c.hash);
    }
}

TEST (EditorSnapshot, TheLargerArtworkIsDecodedOnlyForMorePhysicalPixels)
{
    LumerantDelayAudioProcessor processor;
    processor.guiSize = 0.666f;
    Editor editor (processor, processor.parameters);
    const qm::UIKit::PictureSet* sets[] = { &editor.backgroundPicture, &editor.delayTypeSlider->slider.stripPicture,
                                            &editor.bufferLockSlider->slider.normalPicture,
                                            &editor.bufferLockSlider->slider.selectedPicture };

    auto paint = [&editor] (float pixelScale)
    {
        juce::Image image (juce::Image::ARGB, 1400, 1200, true);
        juce::Graphics g (image);
        if (pixelScale != 1.0f)
            g.addTransform (juce::AffineTransform::scale (pixelScale));
        editor.paintEntireComponent (g, true);
    };

    paint (1.0f);
    for (auto* set : sets)
        EXPECT_FALSE (set->isTwoXInUse());

    paint (2.0f);
    for (auto* set : sets)
        EXPECT_TRUE (set->isTwoXInUse());
}

TEST (EditorSnapshot, EditorsShareOneDecodedPictureAndFreeItWithTheLast)
{
    const qm::UIKit::EmbeddedPng png { BinaryData2x::lumerantDelay_png, BinaryData2x::lumerantDelay_pngSize };
    juce::Image kept;
    {
        LumerantDelayAudioProcessor first, second;
        first.guiSize = second.guiSize = 1.0f;
        Render::paintEditor (first, 1.0f, 2.0f);
        Editor a (first, first.parameters), b (second, second.parameters);
        for (auto* editor : { &a, &b })
        {
            juce::Image image (juce::Image::ARGB, 2000, 1800, true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            editor->paintEntireComponent (g, true);
        }

        qm::UIKit::SharedPicture one (png), other (png);
        kept = one.full();
        EXPECT_EQ (kept.getPixelData(), other.full().getPixelData());
        EXPECT_EQ (kept.getWidth(), 2000);
        // The decoded picture, and this copy of it.
        EXPECT_EQ (kept.getReferenceCount(), 2);
    }
    // Every holder gone: only this copy keeps the pixels.
    EXPECT_EQ (kept.getReferenceCount(), 1);
}

