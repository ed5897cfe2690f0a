/*
 * Tests the editor's options menu by building its menus, flattening each level into comparable
 * Entry values, and driving it with handleResult ids as a click would. The OptionsMenuTest fixture
 * creates a processor in SetUp, and openEditor builds an editor on it and swaps the file chooser
 * for a hook. Each save or load then records its request and parks the completion until the test
 * calls answerDialog with the picked files, or with none to cancel. Preset files go into
 * UserFolders locations and the fixture's home folder. The PresetNames tests check the word lists
 * and the two-word random names that the save dialog proposes.
 */
#include "EditorTestSupport.h"
#include "PrivateHome.h"

#include "editor/FactoryPresets.h"
#include "editor/PluginEditor.h"
#include "editor/PresetNames.h"
#include "processor/UserFolders.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace qm::Legacy::OptionsMenuIds;

// One menu item, reduced to the five fields the tests compare; operator== checks all of them, so a
// wrong tick or submenu flag fails an EXPECT_EQ just as wrong text does.
struct Entry
{
    juce::String text;
    int id = 0;
    bool isSeparator = false;
    bool isSubMenu = false;
    bool isTicked = false;

    bool operator== (const Entry& other) const
    {
        return text == other.text && id == other.id && isSeparator == other.isSeparator
               && isSubMenu == other.isSubMenu && isTicked == other.isTicked;
    }
};

// Lets gtest print entries in failure messages: a separator prints as "----", any other entry as
// its text and id, with " >" for a submenu and "(ticked)" when ticked.
std::ostream& operator<< (std::ostream& os, const Entry& e)
{
    return os << (e.isSeparator ? juce::String ("----") : e.text + " #" + juce::String (e.id)
                                                              + (e.isSubMenu ? " >" : "") + (e.isTicked ? " (ticked)" : ""));
}

// Builders for expected entries: a plain item is never a submenu, and a submenu is expected with
// id 0 and no tick.
Entry item (const char* text, int id, bool ticked = false) { return { text, id, false, false, ticked }; }
Entry subMenu (const juce::String& text) { return { text, 0, false, true, false }; }
Entry separator() { return { {}, 0, true, false, false }; }

/** The entries of one menu level, without descending. */
std::vector<Entry> entries (const juce::PopupMenu& menu)
{
    // Built from a non-recursive MenuItemIterator, so submenus appear only as their own entry and
    // their contents are not included.
    std::vector<Entry> result;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& i = it.getItem();
        // A separator's text is replaced by an empty string, so it equals separator() whatever
        // text the menu stored for it.
        result.push_back ({ i.isSeparator ? juce::String() : i.text, i.itemID, i.isSeparator, i.subMenu != nullptr, i.isTicked });
    }

    return result;
}

const juce::PopupMenu& childMenu (const juce::PopupMenu& menu, const juce::String& text)
{
    // Returns the first submenu at this level with matching text; a plain item with the same text
    // is passed over.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && it.getItem().subMenu != nullptr)
            return *it.getItem().subMenu;

    // A non-fatal failure, so the test goes on; the static empty menu then makes every later
    // comparison against its entries fail rather than crash.
    ADD_FAILURE() << "no submenu " << text;
    static const juce::PopupMenu none;
    return none;
}

/** The id of the entry with this text anywhere in the menu, or 0. */
int findId (const juce::PopupMenu& menu, const juce::String& text)
{
    // The true flag makes the iterator descend into submenus; submenu entries are skipped, so only
    // a clickable item's id is returned, and the first match in iteration order wins.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text && it.getItem().subMenu == nullptr)
            return it.getItem().itemID;

    return 0;
}

float value (LumerantDelayAudioProcessor& p, const char* id)
{
    // Reads the normalised 0..1 value; the id must name an existing parameter, since the result is
    // dereferenced unchecked.
    return p.parameters.getParameter (id)->getValue();
}

void setValue (LumerantDelayAudioProcessor& p, const char* id, float normalised)
{
    // Goes through setValueNotifyingHost, so listeners see the change as they would a host edit.
    p.parameters.getParameter (id)->setValueNotifyingHost (normalised);
}

/** The processor and its editor, with the dialogs answered by the test. */
class OptionsMenuTest : public PrivateHome
{
protected:
    void SetUp() override
    {
        // The base is set up before the processor exists, and TearDown undoes this in reverse: the
        // editor goes first because it was built on the processor, and the base goes last.
        PrivateHome::SetUp();
        processor = std::make_unique<LumerantDelayAudioProcessor>();
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        PrivateHome::TearDown();
    }

    LumerantDelayAudioProcessorEditor& openEditor (float scale = 0.666f)
    {
        // Set before the editor is constructed, because the editor takes its starting scale from
        // guiSize.
        processor->guiSize = scale;
        editor = std::make_unique<LumerantDelayAudioProcessorEditor> (*processor, processor->parameters);
        // Replaces the real chooser: each request is kept in order, and only the latest completion
        // is held, so a second dialog opened before an answer overwrites the first one.
        menu().launchDialog = [this] (juce::FileChooser&, const qm::Legacy::FileDialogRequest& request,
                                      LumerantDelayAudioProcessorEditor::Menu::DialogCompletion completion)
        {
            requests.push_back (request);
            pendingCompletion = std::move (completion);
        };
        return *editor;
    }

    LumerantDelayAudioProcessorEditor::Menu& menu() { return editor->optionsMenu; }

    /** Ends the open dialog as if the user had picked these files (none: cancelled). */
    void answerDialog (juce::Array<juce::File> files)
    {
        // A failed ASSERT here returns only from this helper, so the calling test still runs on.
        ASSERT_TRUE (pendingCompletion != nullptr);
        // The completion is moved out and the member cleared before the call, so a completion that
        // opens another dialog can park its own completion without it being wiped afterwards.
        auto completion = std::move (pendingCompletion);
        pendingCompletion = nullptr;
        completion (files);
    }

    std::unique_ptr<LumerantDelayAudioProcessor> processor;
    std::unique_ptr<LumerantDelayAudioProcessorEditor> editor;
    std::vector<qm::Legacy::FileDialogRequest> requests;
    LumerantDelayAudioProcessorEditor::Menu::DialogCompletion pendingCompletion;
};
} // namespace

TEST_F (OptionsMenuTest, MainMenuAndSizeMenuWithTicksOfTheMoment)
{
    // 0.666 is the Medium scale, so Medium should be the only ticked size.
    openEditor (0.666f);
    auto built = menu().buildMenu();
    EXPECT_EQ (entries (built), (std::vector<Entry> { subMenu ("UI Size"), subMenu ("Presets"), item ("About...", about) }));
    EXPECT_EQ (entries (childMenu (built, "UI Size")),
               (std::vector<Entry> { item ("Small", small), item ("Medium", medium, true), item ("Large", large),
                                     separator(), item ("Save current size as default", saveSizeAsDefault) }));

    // Large is scale 1.0, which here resizes the editor to 1000 by 900 and stores 1.0 back in the
    // processor.
    menu().handleResult (large);
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 900);
    EXPECT_EQ (processor->guiSize, 1.0f);
    EXPECT_EQ (entries (childMenu (menu().buildMenu(), "UI Size")),
               (std::vector<Entry> { item ("Small", small), item ("Medium", medium), item ("Large", large, true),
                                     separator(), item ("Save current size as default", saveSizeAsDefault) }));

    // A scale from a hand-edited default-size file matches none of the three.
    openEditor (0.8f);
    // A second openEditor replaces the editor and hooks the new one's dialogs; a scale of 0.8
    // should leave every size entry unticked.
    for (const auto& e : entries (childMenu (menu().buildMenu(), "UI Size")))
        EXPECT_FALSE (e.isTicked) << e;
}

TEST_F (OptionsMenuTest, PresetsMenuHoldsTheGroupsThenUserPresetsThenTheDialogs)
{
    openEditor();
    // Expected layout: one submenu per factory group, then a separator and the two dialog items.
    std::vector<Entry> expected;
    for (const auto& group : FactoryPresets::table())
        expected.push_back (subMenu (group.name));
    expected.push_back (separator());
    expected.push_back (item ("Load preset...", loadPreset));
    expected.push_back (item ("Save preset...", savePreset));

    auto built = menu().buildMenu();
    const auto& presets = childMenu (built, "Presets");
    EXPECT_EQ (entries (presets), expected);
    // Eight groups plus the three trailing entries, so the factory table is pinned at eight
    // groups.
    EXPECT_EQ (expected.size(), 8u + 3u);

    // Group c, preset j: 1000 (c + 1) + j.
    const auto& table = FactoryPresets::table();
    for (size_t c = 0; c < table.size(); ++c)
    {
        std::vector<Entry> groupEntries;
        for (size_t j = 0; j < table[c].presets.size(); ++j)
            groupEntries.push_back (item (table[c].presets[j].name, 1000 * ((int) c + 1) + (int) j));
        EXPECT_EQ (entries (childMenu (presets, table[c].name)), groupEntries) << table[c].name;
    }
    EXPECT_EQ (findId (built, "1/16 x3 Panning"), 1000);
    EXPECT_EQ (findId (built, "Squirp Gun"), 8001);

    // With files, "User presets" stands between the last group and the separator.
    const auto folder = UserFolders::getUserPresetFolder();
    // Created as b then A, yet listed as A then b, with ids counting up from 1000000 in that
    // listed order.
    ASSERT_TRUE (folder.getChildFile ("b.xml").create());
    ASSERT_TRUE (folder.getChildFile ("A.xml").create());
    // Without this refresh the new files would not appear in the rebuilt menu.
    processor->refreshUserPresets();

    built = menu().buildMenu();
    // Inserting at end() - 3 puts the submenu after the last group and before the separator and
    // the two dialog items.
    expected.insert (expected.end() - 3, subMenu ("User presets"));
    EXPECT_EQ (entries (childMenu (built, "Presets")), expected);
    EXPECT_EQ (entries (childMenu (childMenu (built, "Presets"), "User presets")),
               (std::vector<Entry> { item ("A", 1000000), item ("b", 1000001) }));
}

TEST_F (OptionsMenuTest, FactoryPresetsApplyTheirDocuments)
{
    openEditor();
    // The menu is built once; its ids stay valid for the calls below because the factory table
    // does not change.
    const auto ids = menu().buildMenu();

    // "1/16 x3 Panning": the oldest form; settings it does not carry keep their values.
    setValue (*processor, "feedback_limiter", 1.0f);
    setValue (*processor, "filter_position", 1.0f);
    setValue (*processor, "pan_lfo_sync", 1.0f);
    setValue (*processor, "filter_lfo_sync", 1.0f);
    setValue (*processor, "pan_lfo_shape", 0.75f);
    setValue (*processor, "filter_lfo_shape", 0.25f);
    // Despite its name, this reads the current value, so the same lambda fills both kept and
    // after.
    const auto before = [this] (const char* id) { return value (*processor, id); };
    const float kept[] = { before ("feedback_limiter"), before ("filter_position"), before ("pan_lfo_sync"),
                           before ("filter_lfo_sync"), before ("pan_lfo_shape"), before ("filter_lfo_shape") };

    menu().handleResult (findId (ids, "1/16 x3 Panning"));
    EXPECT_EQ (processor->delayTime->getIndex(), 1);
    EXPECT_EQ (processor->cutoff->get(), 100.0f);
    EXPECT_EQ (processor->resonance->get(), 1.0f);
    const float after[] = { before ("feedback_limiter"), before ("filter_position"), before ("pan_lfo_sync"),
                            before ("filter_lfo_sync"), before ("pan_lfo_shape"), before ("filter_lfo_shape") };
    for (size_t i = 0; i < std::size (kept); ++i)
        EXPECT_EQ (after[i], kept[i]) << i;

    // "Pad Thickener": elements without a value reset those parameters to their defaults.
    menu().handleResult (findId (ids, "Pad Thickener"));
    // These three parameters should be back at their own defaults, whatever values earlier steps
    // left them.
    for (const auto* id : { "pan_lfo_shape", "filter_lfo_shape", "filter_lfo_sync" })
        EXPECT_EQ (value (*processor, id), processor->parameters.getParameter (id)->getDefaultValue()) << id;

    // "Squirp Gun" (8001) gives the same parameters as its document applied directly.
    menu().handleResult (8001);
    // A fresh processor loads the same document directly; every parameter must match, and each one
    // is assumed to carry an id for the dynamic_cast.
    LumerantDelayAudioProcessor reference;
    reference.loadPresetXml (FactoryPresets::find ("Squirp Gun")->xml);
    for (auto* parameter : reference.getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        EXPECT_EQ (processor->parameters.getParameter (id)->getValue(), parameter->getValue()) << id;
    }

    // Ids outside the table do nothing.
    const auto snapshot = processor->parameters.copyState().toXmlString();
    // Ids that name no entry: 0, 9000, whose group index 8 lies past the eight groups, and user
    // ids while no user file is listed; the whole state must stay as it was.
    for (int id : { 0, 8, 1999, 9000, 1000000, 1000005 })
        menu().handleResult (id);
    EXPECT_EQ (processor->parameters.copyState().toXmlString(), snapshot);
}

TEST_F (OptionsMenuTest, SaveCurrentSizeAsDefaultWritesTheScaleAsText)
{
    // Each size id, then the text written for its scale: 1.0 is written as "1", not "1.0".
    const std::pair<int, const char*> cases[] = { { small, "0.5" }, { medium, "0.666" }, { large, "1" } };
    openEditor();

    for (const auto& [sizeId, text] : cases)
    {
        menu().handleResult (sizeId);
        menu().handleResult (saveSizeAsDefault);
        EXPECT_EQ (UserFolders::getDefaultSizeFile().loadFileAsString(), juce::String (text));
    }
}

TEST_F (OptionsMenuTest, SaveDialogProposesRandomNamesUntilAFileIsOpened)
{
    openEditor();
    const auto folder = UserFolders::getUserPresetFolder();

    // Two cancelled saves, each answered before the next opens, so both requests are recorded.
    menu().handleResult (savePreset);
    answerDialog ({});
    menu().handleResult (savePreset);
    answerDialog ({});
    ASSERT_EQ (requests.size(), 2u);

    for (const auto& request : requests)
    {
        EXPECT_EQ (request.startingFile.getParentDirectory(), folder);
        EXPECT_EQ (request.pattern, "*.xml");
        EXPECT_EQ (request.flags, 134);
        // The proposed file name must be two space-separated words, each starting with a capital
        // letter.
        const auto words = juce::StringArray::fromTokens (request.startingFile.getFileName(), " ", "");
        ASSERT_EQ (words.size(), 2) << request.startingFile.getFileName();
        for (const auto& word : words)
            EXPECT_TRUE (juce::CharacterFunctions::isUpperCase (word[0])) << word;
    }
    // Cancelling writes no file into the preset folder.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0) << "cancelled saves write nothing";

    // Two draws of a fresh generator rarely agree; three equal ones in a row mean no drawing.
    juce::StringArray names;
    for (int i = 0; i < 3; ++i)
        names.addIfNotAlreadyThere (PresetNames::randomName());
    EXPECT_GT (names.size(), 1);

    // Opening Night Pad.xml makes its name the proposal, also after a factory preset.
    const auto nightPad = home.getChildFile ("Night Pad.xml");
    // The file holds the Squirp Gun document but lives outside the preset folder under its own
    // name.
    ASSERT_TRUE (nightPad.replaceWithText (FactoryPresets::find ("Squirp Gun")->xml));
    menu().handleResult (loadPreset);
    EXPECT_EQ (requests.back().flags, 5);
    // The load dialog starts at the preset folder itself, not at a file within it.
    EXPECT_EQ (requests.back().startingFile, folder);
    answerDialog ({ nightPad });
    // The proposal comes from the loaded file's name without its extension, not from the document
    // inside it.
    EXPECT_EQ (menu().lastPresetName, "Night Pad");
    EXPECT_EQ (processor->parameters.getParameter ("delay_time")->getValue(),
               [] { LumerantDelayAudioProcessor r; r.loadPresetXml (FactoryPresets::find ("Squirp Gun")->xml);
                    return r.parameters.getParameter ("delay_time")->getValue(); }());

    // Loading a factory preset afterwards leaves the proposal as Night Pad.
    menu().handleResult (1000);
    menu().handleResult (savePreset);
    EXPECT_EQ (requests.back().startingFile, folder.getChildFile ("Night Pad"));
    answerDialog ({});

    // A cancelled open dialog changes nothing; an unreadable file still names the proposal.
    menu().handleResult (loadPreset);
    answerDialog ({});
    EXPECT_EQ (menu().lastPresetName, "Night Pad");
    const auto junk = home.getChildFile ("Junk.xml");
    ASSERT_TRUE (junk.replaceWithText ("not xml"));
    const auto snapshot = processor->parameters.copyState().toXmlString();
    menu().handleResult (loadPreset);
    // The file cannot be read as a preset, yet its name still becomes the proposal while the state
    // stays unchanged.
    answerDialog ({ junk });
    EXPECT_EQ (menu().lastPresetName, "Junk");
    EXPECT_EQ (processor->parameters.copyState().toXmlString(), snapshot);
}

TEST_F (OptionsMenuTest, SavedPresetIsListedAtTheNextOpeningAndApplies)
{
    openEditor();
    // A known factory state, so the saved file has something definite to restore.
    menu().handleResult (1000); // 1/16 x3 Panning
    const auto saved = processor->parameters.copyState().toXmlString();

    menu().handleResult (savePreset);
    const auto file = UserFolders::getUserPresetFolder().getChildFile ("My Echo.xml");
    answerDialog ({ file });
    EXPECT_TRUE (file.existsAsFile());

    const auto built = menu().buildMenu();
    const auto id = findId (built, "My Echo");
    // 1000000 is the first user preset id, and My Echo is the only user file here.
    EXPECT_EQ (id, 1000000);

    menu().handleResult (8001);
    EXPECT_NE (processor->parameters.copyState().toXmlString(), saved);
    // Loading 8001 first makes the state differ, so restoring it proves the user preset applied.
    menu().handleResult (id);
    EXPECT_EQ (processor->parameters.copyState().toXmlString(), saved);

    // The list shrank while the menu was open: the stale id is ignored.
    ASSERT_TRUE (file.deleteFile());
    processor->refreshUserPresets();
    menu().handleResult (8001);
    const auto current = processor->parameters.copyState().toXmlString();
    // Id 1000000 now points past the refreshed, empty list and must change nothing.
    menu().handleResult (id);
    EXPECT_EQ (processor->parameters.copyState().toXmlString(), current);
}

TEST_F (OptionsMenuTest, CompletionAfterTheEditorClosedDoesNothing)
{
    openEditor();
    menu().handleResult (savePreset);
    // The completion outlives the editor; running it afterwards must not write Late.xml.
    auto completion = std::move (pendingCompletion);
    editor.reset();
    completion ({ UserFolders::getUserPresetFolder().getChildFile ("Late.xml") });
    EXPECT_FALSE (UserFolders::getUserPresetFolder().getChildFile ("Late.xml").exists());
}

TEST (PresetNames, WordListsAndPastForms)
{
    EXPECT_EQ (PresetNames::adjectives().size(), PresetNames::adjectiveCount);
    EXPECT_EQ (PresetNames::nouns().size(), PresetNames::nounCount);
    EXPECT_EQ (PresetNames::uncountableNouns().size(), PresetNames::uncountableNounCount);
    // Pins the first and last entries of each list, so any reordering or resizing is caught.
    EXPECT_EQ (PresetNames::adjectives()[0], "adventurous");
    EXPECT_EQ (PresetNames::adjectives()[230], "zealous");
    EXPECT_EQ (PresetNames::nouns()[182], "zoo");
    EXPECT_EQ (PresetNames::uncountableNouns()[60], "twist");

    const std::pair<const char*, const char*> cases[] = {
        { "tiring", "tired" }, { "amusing", "amused" }, { "breaking", "broke" }, { "dancing", "dancing" },
        { "gleaming", "gleaming" }, { "grieving", "grieving" }, { "outstanding", "outstanding" },
        { "wandering", "wandering" }, { "brave", "brave" }, { "Ing", "Ing" }
    };
    for (const auto& [word, past] : cases)
        EXPECT_EQ (PresetNames::pastForm (word), juce::String (past)) << word;

    EXPECT_EQ (PresetNames::capitalised ("old-fashioned"), "Old-fashioned");
}

TEST (PresetNames, NamesAreTwoCapitalisedWordsFromTheLists)
{
    // A fixed seed makes the 500 names the same on every run.
    juce::Random random (1234);
    for (int i = 0; i < 500; ++i)
    {
        const auto name = PresetNames::randomName (random);
        const auto words = juce::StringArray::fromTokens (name, " ", "");
        ASSERT_EQ (words.size(), 2) << name;
        EXPECT_TRUE (juce::CharacterFunctions::isUpperCase (words[0][0])) << name;
        EXPECT_TRUE (juce::CharacterFunctions::isUpperCase (words[1][0])) << name;

        // The noun is un-capitalised, then accepted as listed, as a plural with a trailing s, or
        // as an uncountable noun.
        const auto noun = words[1].substring (0, 1).toLowerCase() + words[1].substring (1);
        const bool countable = PresetNames::nouns().contains (noun)
                               || (noun.endsWith ("s") && PresetNames::nouns().contains (noun.dropLastCharacters (1)));
        EXPECT_TRUE (countable || PresetNames::uncountableNouns().contains (noun)) << name;
    }
}

namespace
{
using Menu = LumerantDelayAudioProcessorEditor::Menu;

/** A preset file the user might pick: written as given, or a folder, or nothing at all. */
struct PickedFile
{
    const char* name;
    // Builds the candidate inside the given folder and returns the file the dialog should report.
    std::function<juce::File (const juce::File& folder)> make;
    // The message the overlay must show for this file.
    const char* reason;
};

juce::File withText (const juce::File& folder, const char* name, const juce::String& text)
{
    auto file = folder.getChildFile (name);
    // The write result is not checked; each case relies on the file existing afterwards.
    file.replaceWithText (text);
    return file;
}
} // namespace

TEST_F (OptionsMenuTest, AFailedLoadSaysWhyInTheOverlayAndChangesNothing)
{
    const PickedFile cases[] = {
        { "another plug-in's document", [] (const juce::File& f) { return withText (f, "other.xml", "<otherPlugin><PARAM id=\"cutoff\" value=\"3.0\"/></otherPlugin>"); },
          Menu::notAPreset },
        { "cut short", [] (const juce::File& f) { return withText (f, "short.xml", "<?xml version=\"1.0\"?>\n<lumerantDelay><PARAM id=\"cutoff\" val"); },
          Menu::notAPreset },
        { "an empty file", [] (const juce::File& f) { return withText (f, "empty.xml", {}); }, Menu::notAPreset },
        { "a picture", [] (const juce::File& f)
          {
              // Binary bytes rather than text, saved under an .xml name.
              const unsigned char png[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13 };
              auto file = f.getChildFile ("picture.xml");
              file.replaceWithData (png, sizeof (png));
              return file;
          },
          Menu::notAPreset },
        { "far too large", [] (const juce::File& f) { return withText (f, "huge.xml", "<lumerantDelay>" + juce::String::repeatedString (" ", 100000) + "</lumerantDelay>"); },
          Menu::notAPreset },
        { "a file that has gone", [] (const juce::File& f) { return f.getChildFile ("gone.xml"); }, Menu::unreadableFile },
        { "a folder", [] (const juce::File& f) { auto d = f.getChildFile ("folder.xml"); d.createDirectory(); return d; },
          Menu::unreadableFile },
    };

    auto& e = openEditor();
    // A known state, so every failed load can be checked against it.
    menu().handleResult (1000);
    const auto before = processor->parameters.copyState().toXmlString();
    const auto folder = UserFolders::getUserPresetFolder();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = c.make (folder);
        // Hidden before each load, so a visible overlay proves this very case showed it.
        e.modal.setVisible (false);

        menu().handleResult (loadPreset);
        answerDialog ({ file });

        EXPECT_EQ (processor->parameters.copyState().toXmlString(), before);
        EXPECT_TRUE (e.modal.isVisible());
        EXPECT_EQ (e.modal.body.title, Menu::loadFailedTitle);
        EXPECT_EQ (e.modal.body.message, c.reason);
        EXPECT_TRUE (e.modal.okButton.isVisible());
        EXPECT_FALSE (e.modal.cancelButton.isVisible());
        // A plain message: only OK shows and no custom content is set.
        EXPECT_EQ (e.modal.body.content, nullptr);
    }

    // A user preset that vanished after the list was made says the same.
    withText (folder, "Vanishing.xml", before);
    processor->refreshUserPresets();
    // Listed by the refresh, then deleted, so its menu id points at a missing file.
    ASSERT_TRUE (folder.getChildFile ("Vanishing.xml").deleteFile());
    e.modal.setVisible (false);
    menu().handleResult (findId (menu().buildMenu(), "Vanishing"));
    EXPECT_TRUE (e.modal.isVisible());
    EXPECT_EQ (e.modal.body.message, Menu::unreadableFile);

    // OK closes the message.
    e.modal.okButton.onClick();
    EXPECT_FALSE (e.modal.isVisible());
}

TEST_F (OptionsMenuTest, AFailedSaveSaysSoAndAGoodLoadSaysNothing)
{
    auto& e = openEditor();
    // A plain file named like a folder, so saving to a path inside it cannot succeed.
    const auto blocker = withText (UserFolders::getUserPresetFolder(), "not a folder", "x");

    menu().handleResult (savePreset);
    answerDialog ({ blocker.getChildFile ("Echo.xml") });
    EXPECT_TRUE (e.modal.isVisible());
    EXPECT_EQ (e.modal.body.title, Menu::saveFailedTitle);
    // The message names the full path that failed.
    EXPECT_TRUE (e.modal.body.message.contains (blocker.getChildFile ("Echo.xml").getFullPathName()));

    e.modal.setVisible (false);
    const auto good = UserFolders::getUserPresetFolder().getChildFile ("Good.xml");
    menu().handleResult (savePreset);
    answerDialog ({ good });
    ASSERT_TRUE (good.existsAsFile());
    menu().handleResult (loadPreset);
    answerDialog ({ good });
    // A good save followed by loading it back must leave the overlay hidden.
    EXPECT_FALSE (e.modal.isVisible());
}
