#include "EditorTestSupport.h"
#include "PrivateHome.h"

#include "editor/PluginEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

// Several instances of the plug-in share one process, and with it JUCE's process-wide
// default look-and-feel. Closing one editor must leave every other editor looking exactly
// as it did: its menus, tooltips and the "Options" label included.

namespace
{
using namespace EditorTestSupport;
using Editor = LumerantDelayAudioProcessorEditor;

/** One instance: a processor and its open editor. */
struct Instance
{
    Instance() { editor = std::make_unique<Editor> (processor, processor.parameters); }

    LumerantDelayAudioProcessor processor;
    std::unique_ptr<Editor> editor;
};

/** A pop-up menu as JUCE's menu window paints it, with the look-and-feel such a window takes
    from where it is placed. Without a display JUCE cannot open a real menu window (it asks
    for the screen's area), so this stands in for one placed inside the editor. */
struct MenuPicture : juce::Component
{
    explicit MenuPicture (juce::PopupMenu m) : menu (std::move (m)) { setBounds (20, 20, 220, 200); }

    void paint (juce::Graphics& g) override
    {
        auto& lf = getLookAndFeel();
        lf.drawPopupMenuBackground (g, getWidth(), getHeight());
        int y = lf.getPopupMenuBorderSize();

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            int w = 0, h = 0;
            lf.getIdealPopupMenuItemSize (item.text, item.isSeparator, -1, w, h);
            lf.drawPopupMenuItem (g, { 0, y, getWidth(), h }, item.isSeparator, item.isEnabled, y < 40, item.isTicked,
                                  item.subMenu != nullptr, item.text, {}, nullptr, nullptr);
            y += h;
        }
    }

    juce::PopupMenu menu;
};

/** The window painted offscreen: with its options menu open inside it, a tooltip showing,
    and the same menu as a window with no parent here would paint it (through the default). */
juce::Image lookOf (Editor& editor)
{
    MenuPicture insideEditor (editor.optionsMenu.buildMenu());
    editor.addAndMakeVisible (insideEditor);
    editor.tooltipWindow.displayTip (editor.localPointToGlobal (juce::Point<int> (300, 300)), "Sync to host");

    auto picture = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    editor.tooltipWindow.hideTip();
    editor.removeChildComponent (&insideEditor);

    MenuPicture onItsOwn (editor.optionsMenu.buildMenu());
    onItsOwn.setLookAndFeel (&juce::LookAndFeel::getDefaultLookAndFeel());
    juce::Graphics g (picture);
    g.setOrigin (300, 20);
    onItsOwn.paintEntireComponent (g, true);
    onItsOwn.setLookAndFeel (nullptr);
    return picture;
}
} // namespace

class EditorLookAcrossInstances : public PrivateHome
{
};

TEST_F (EditorLookAcrossInstances, ClosingEditorsInAnyOrderKeepsTheOthersLook)
{
    std::array<int, 3> order { 0, 1, 2 };

    do
    {
        SCOPED_TRACE (juce::String (order[0]) + juce::String (order[1]) + juce::String (order[2]));

        std::array<std::unique_ptr<Instance>, 3> instances;
        std::array<juce::Image, 3> firstLook;

        for (size_t i = 0; i < instances.size(); ++i)
        {
            instances[i] = std::make_unique<Instance>();
            firstLook[i] = lookOf (*instances[i]->editor);
        }

        for (const auto closing : order)
        {
            instances[(size_t) closing]->editor.reset();

            for (size_t i = 0; i < instances.size(); ++i)
            {
                if (instances[i]->editor == nullptr)
                    continue;

                EXPECT_TRUE (sameImage (lookOf (*instances[i]->editor), firstLook[i])) << "editor " << i << " after closing " << closing;
                EXPECT_NE (dynamic_cast<qm::QMLaF*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
            }
        }

        // With no editor left, nothing refers to a destroyed look-and-feel.
        EXPECT_EQ (dynamic_cast<qm::QMLaF*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    } while (std::next_permutation (order.begin(), order.end()));
}
