#pragma once

#include "ModalOptions.h"
#include "PresetNames.h"
#include "TempoPanel.h"
#include "processor/DefaultSize.h"
#include "processor/PresetFile.h"
#include "processor/PresetXml.h"
#include "processor/UserFolders.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace qm::Legacy
{
/** Result ids of the options menu. Factory preset j of group c is
    firstFactoryPreset * (c + 1) + j; user preset k is firstUserPreset + k. */
namespace OptionsMenuIds
{
inline constexpr int small = 1;
inline constexpr int medium = 2;
inline constexpr int large = 3;
inline constexpr int saveSizeAsDefault = 4;
inline constexpr int about = 5;
inline constexpr int loadPreset = 6;
inline constexpr int savePreset = 7;
inline constexpr int defaultPreset = 9;
inline constexpr int firstFactoryPreset = 1000;
inline constexpr int firstUserPreset = 1000000;
} // namespace OptionsMenuIds

/** What one file dialog is asked to show. */
struct FileDialogRequest
{
    juce::File startingFile;
    juce::String pattern;
    int flags = 0;
};

/** The "Options" button and its menu: window size, factory and user presets with load and
    save dialogs, and the about panel.
    P offers loadPresetXml, userPresets, refreshUserPresets and parameters; E offers guiSize,
    setGuiSize, presetCategories, presetNames, presetXml, modal and about. */
template <typename P, typename E>
class OptionsMenu : public juce::Component
{
public:
    using DialogCompletion = std::function<void (const juce::Array<juce::File>& results)>;

    /** Opens a dialog and later calls the completion on the message thread, with no files
        when it was cancelled. Replaceable so that tests can answer without a window. */
    using DialogLauncher = std::function<void (juce::FileChooser&, const FileDialogRequest&, DialogCompletion)>;

    OptionsMenu (P& processorToUse, E& editorToUse, bool shouldShowPresets, bool shouldShowDefault)
        : processor (processorToUse),
          editor (editorToUse),
          showDefault (shouldShowDefault),
          showPresets (shouldShowPresets)
    {
    }

    ~OptionsMenu() override = default;

    void mouseUp (const juce::MouseEvent& event) override
    {
        if (! event.mods.isLeftButtonDown())
            return;

        juce::Component::SafePointer<OptionsMenu> safeThis (this);

        buildMenu().showMenuAsync (juce::PopupMenu::Options()
                                       .withDeletionCheck (*this)
                                       .withParentComponent (&editor),
                                   [safeThis] (int result)
                                   {
                                       if (safeThis != nullptr)
                                           safeThis->handleResult (result);
                                   });
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff1c1c1c));
        g.setColour (juce::Colours::black);
        g.drawRect (getLocalBounds());
        g.setColour (juce::Colours::white);
        g.setFont (15.0f * editor.guiSize);
        g.drawFittedText ("Options", getLocalBounds(), juce::Justification::centred, 1);
    }

    /** The menu as it stands now: ticks from the current size, the current user presets. */
    juce::PopupMenu buildMenu() const
    {
        using namespace OptionsMenuIds;

        juce::PopupMenu sizeMenu;
        sizeMenu.addItem (small, "Small", true, juce::approximatelyEqual (editor.guiSize, 0.5f));
        sizeMenu.addItem (medium, "Medium", true, juce::approximatelyEqual (editor.guiSize, 0.666f));
        sizeMenu.addItem (large, "Large", true, juce::approximatelyEqual (editor.guiSize, 1.0f));
        sizeMenu.addSeparator();
        sizeMenu.addItem (saveSizeAsDefault, "Save current size as default");

        juce::PopupMenu menu;
        menu.addSubMenu ("UI Size", sizeMenu);

        if (showPresets)
        {
            juce::PopupMenu presetMenu;

            if (showDefault)
                presetMenu.addItem (defaultPreset, "Default");

            for (size_t c = 0; c < editor.presetCategories.size() && c < editor.presetNames.size(); ++c)
            {
                juce::PopupMenu groupMenu;
                const auto& names = editor.presetNames[c];

                for (size_t j = 0; j < names.size(); ++j)
                    groupMenu.addItem (firstFactoryPreset * ((int) c + 1) + (int) j, names[j]);

                presetMenu.addSubMenu (editor.presetCategories[c], groupMenu);
            }

            if (! processor.userPresets.empty())
            {
                juce::PopupMenu userMenu;

                for (size_t k = 0; k < processor.userPresets.size(); ++k)
                    userMenu.addItem (firstUserPreset + (int) k, processor.userPresets[k]);

                presetMenu.addSubMenu ("User presets", userMenu);
            }

            presetMenu.addSeparator();
            presetMenu.addItem (loadPreset, "Load preset...");
            presetMenu.addItem (savePreset, "Save preset...");
            menu.addSubMenu ("Presets", presetMenu);
        }

        if (isStandaloneApp())
            TempoMenu::addItems (menu, *processor.appTempo);

        menu.addItem (about, "About...");
        return menu;
    }

    /** What a chosen menu id does; 0 (dismissed) and unknown ids do nothing. */
    void handleResult (int id)
    {
        using namespace OptionsMenuIds;

        if (id == small)
            editor.setGuiSize (0.5f);
        else if (id == medium)
            editor.setGuiSize (0.666f);
        else if (id == large)
            editor.setGuiSize (1.0f);
        else if (id == saveSizeAsDefault)
            DefaultSize::write (editor.guiSize);
        else if (id == about)
            showAbout();
        else if (id == TempoMenu::tempo && isStandaloneApp())
            showTempoPanel();
        else if (id == TempoMenu::followJack && isStandaloneApp())
            TempoMenu::toggleFollowJack (*processor.appTempo);
        else if (id == loadPreset)
            doLoadPreset();
        else if (id == savePreset)
            doSavePreset();
        else if (id == defaultPreset)
        {
            processor.loadPresetXml ({});
            lastPresetName = {};
        }
        else if (id >= firstFactoryPreset && id < firstUserPreset)
        {
            const auto c = (size_t) ((id - firstFactoryPreset) / firstFactoryPreset);
            const auto j = (size_t) ((id - firstFactoryPreset) % firstFactoryPreset);

            if (c < editor.presetXml.size() && j < editor.presetXml[c].size())
                applyPreset (editor.presetXml[c][j]);
        }
        else if (id >= firstUserPreset)
        {
            // The list may have changed while the menu was open; an index past its end is
            // a stale entry and is ignored.
            const auto k = (size_t) (id - firstUserPreset);

            if (k < processor.userPresets.size())
            {
                const auto file = UserFolders::getUserPresetFile (processor.userPresets[k]);

                if (file != juce::File())
                    loadPresetFile (file);
            }
        }
    }

    void doLoadPreset()
    {
        const FileDialogRequest request { UserFolders::getUserPresetFolder(), "*.xml",
                                          juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles };

        openDialog (request, [this] (const juce::Array<juce::File>& results)
        {
            if (results.isEmpty())
                return;

            const auto file = results.getFirst();
            loadPresetFile (file);
            lastPresetName = file.getFileNameWithoutExtension();
        });
    }

    void doSavePreset()
    {
        const auto name = lastPresetName.isNotEmpty() ? lastPresetName : PresetNames::randomName();
        const FileDialogRequest request { UserFolders::getUserPresetFolder().getChildFile (name), "*.xml",
                                          juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                              | juce::FileBrowserComponent::warnAboutOverwriting };

        openDialog (request, [this] (const juce::Array<juce::File>& results)
        {
            if (! results.isEmpty() && results.getFirst() != juce::File()
                && ! PresetFile::write (processor.parameters, results.getFirst()))
                showFailure (saveFailedTitle, "The file could not be written: " + results.getFirst().getFullPathName());

            processor.refreshUserPresets();
        });
    }

    /** Applies a preset document with every parameter inside one gesture, so a host
        recording automation in touch or latch mode keeps the jump. A refused document
        changes nothing and says so in the overlay. */
    bool applyPreset (const juce::String& xmlText)
    {
        // Checked first so that a refused document opens no gesture either.
        const auto document = PresetXml::parse (xmlText);

        if (document == nullptr || ! PresetXml::hasRootTag (*document))
        {
            showFailure (loadFailedTitle, notAPreset);
            return false;
        }

        const auto& parameters = processor.getParameters();

        for (auto* parameter : parameters)
            parameter->beginChangeGesture();

        const bool applied = processor.loadPresetXml (xmlText);

        for (auto* parameter : parameters)
            parameter->endChangeGesture();

        return applied;
    }

    /** A user preset or a file picked in the load dialog; an unreadable file changes nothing
        and says so. */
    bool loadPresetFile (const juce::File& file)
    {
        juce::String text;

        if (! readPresetText (file, text))
        {
            showFailure (loadFailedTitle, unreadableFile);
            return false;
        }

        return applyPreset (text);
    }

    /** The whole text of a preset file; false when it cannot be read. A file far larger
        than any preset is not read at all: the reader would refuse it anyway. */
    static bool readPresetText (const juce::File& file, juce::String& text)
    {
        if (! file.existsAsFile())
            return false;

        if (file.getSize() > (juce::int64) PresetXml::maxDocumentBytes)
        {
            text = {};
            return true;
        }

        juce::FileInputStream in (file);

        if (! in.openedOk())
            return false;

        text = in.readEntireStreamAsString();
        return in.getStatus().wasOk();
    }

    /** A message panel in the overlay with the reason and an OK button. */
    void showFailure (const juce::String& title, const juce::String& reason)
    {
        auto picture = qm::Modal::windowPicture (editor);

        qm::ModalOptions options;
        options.background = &picture;
        options.title = title;
        options.message = reason;
        options.flags = qm::modalOKButton | qm::modalShowTitle | qm::modalShowMessage | qm::modalNoPicture;
        options.width = juce::jmin (editor.getWidth() - 20, 360);
        options.height = 100;
        editor.modal.show (options);
    }

    static constexpr const char* loadFailedTitle = "The preset was not loaded";
    static constexpr const char* saveFailedTitle = "The preset was not saved";
    static constexpr const char* notAPreset = "This file is not a lumerantDelay preset";
    static constexpr const char* unreadableFile = "The file could not be read";

    void showAbout()
    {
        auto picture = qm::Modal::windowPicture (editor);

        qm::ModalOptions options;
        options.background = &picture;
        options.flags = qm::modalClickOutsideCloses | qm::modalContentFills;
        options.width = juce::jmin (editor.getWidth(), 420) - 20;
        options.height = juce::jmin (editor.getHeight(), 270) - 20;
        options.content = &editor.about;
        editor.modal.show (options);
        editor.about.window.scrollY = (float) editor.about.window.getHeight();
    }

    void showTempoPanel()
    {
        if (tempoPanel == nullptr)
            tempoPanel = std::make_unique<TempoPanel> (*processor.appTempo);

        tempoPanel->showIn (editor.modal, editor);
    }

    bool isStandaloneApp() const
    {
        return processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone && processor.appTempo != nullptr;
    }

    static void launchPlatformDialog (juce::FileChooser& fileChooser, const FileDialogRequest& request,
                                      DialogCompletion completion)
    {
        fileChooser.launchAsync (request.flags, [completion = std::move (completion)] (const juce::FileChooser& fc)
        {
            completion (fc.getResults());
        });
    }

    P& processor;
    E& editor;
    bool showDefault = false;
    bool showPresets = true;
    std::unique_ptr<juce::FileChooser> chooser;
    juce::String lastPresetName;
    DialogLauncher launchDialog = &OptionsMenu::launchPlatformDialog;
    std::unique_ptr<TempoPanel> tempoPanel; // standalone only, made when first shown

private:
    void openDialog (const FileDialogRequest& request, DialogCompletion whenDone)
    {
        // The dialog runs asynchronously, so the chooser is kept until the next one replaces it.
        chooser = std::make_unique<juce::FileChooser> (juce::String(), request.startingFile, request.pattern);

        juce::Component::SafePointer<OptionsMenu> safeThis (this);
        launchDialog (*chooser, request, [safeThis, whenDone = std::move (whenDone)] (const juce::Array<juce::File>& results)
        {
            if (safeThis != nullptr)
                whenDone (results);
        });
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptionsMenu)
};
} // namespace qm::Legacy
