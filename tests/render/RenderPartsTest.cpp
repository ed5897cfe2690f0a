// The renderer's parts, driven directly: argument parsing, value parsing, preset names,
// the tail rule, the progress bar, the demo signal and the WAV header.
#include "CommandLine.h"
#include "DemoSignal.h"
#include "ParameterSettings.h"
#include "Presets.h"
#include "ProgressBar.h"
#include "Renderer.h"
#include "UsageError.h"
#include "TestFiles.h"
#include "WavEncoder.h"
#include "editor/FactoryPresets.h"
#include "processor/NativeNames.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

using namespace Render;

namespace
{
// Builds a juce::StringArray from a brace list of C strings, keeping their order, so argument
// lists and expected settings can be written inline.
juce::StringArray args (std::initializer_list<const char*> list)
{
    juce::StringArray result;
    for (auto* a : list)
        result.add (a);
    return result;
}

// Runs the action and returns the text of a UsageError it throws, or "(no error)" if it returns
// normally; other exception types are not caught here. Callers search the result with find, so the
// marker text fails any check that expects a message fragment.
std::string usageErrorOf (std::function<void()> action)
{
    try
    {
        action();
    }
    catch (const UsageError& e)
    {
        return e.what();
    }
    return "(no error)";
}
} // namespace

// Options may be written as "--name value" or "--name=value", and can sit before, between or after
// the two file names. The first positional argument becomes the input and the second the output.
// "--set=pan=-50L" splits only at the first '=', so the setting keeps its own '='. Repeated --set
// values are kept in the order given.
TEST (RenderCommandLine, ReadsOptionsInEitherFormAndKeepsSettingsInOrder)
{
    const auto options = parseCommandLine (args ({ "--set", "feedback=80", "in.wav", "--bpm=100", "--set=pan=-50L",
                                                  "--tail", "2.5", "--block", "64", "--double", "--bits", "24",
                                                  "--preset", "Quendral/Bling Pong", "out.wav" }));
    EXPECT_EQ (options.input, "in.wav");
    EXPECT_EQ (options.output, "out.wav");
    EXPECT_EQ (options.settings, args ({ "feedback=80", "pan=-50L" }));
    EXPECT_EQ (options.bpm, 100.0);
    EXPECT_EQ (options.tailSeconds, 2.5);
    EXPECT_EQ (options.blockSize, 64);
    EXPECT_TRUE (options.doublePrecision);
    // SampleFormat's second field is false here, as opposed to the {32, true} used for float
    // further down, so "--bits 24" selects 24-bit integer samples.
    EXPECT_EQ (options.format, (SampleFormat { 24, false }));
    EXPECT_EQ (options.preset, "Quendral/Bling Pong");

    // With nothing but --demo and an output, bpm, tail and format stay unset optionals, while the
    // block size takes the value 512.
    const auto defaults = parseCommandLine (args ({ "--demo", "demo.wav" }));
    EXPECT_TRUE (defaults.demo);
    EXPECT_EQ (defaults.output, "demo.wav");
    EXPECT_FALSE (defaults.bpm.has_value());
    EXPECT_FALSE (defaults.tailSeconds.has_value());
    EXPECT_EQ (defaults.blockSize, 512);
    EXPECT_FALSE (defaults.format.has_value());

    // Listing and saving state need no files; "--" lets a file name start with a dash.
    EXPECT_FALSE (parseCommandLine (args ({ "--list-params" })).rendersAudio());
    EXPECT_FALSE (parseCommandLine (args ({ "--set", "feedback=1", "--save-state", "s.bin" })).rendersAudio());
    EXPECT_EQ (parseCommandLine (args ({ "--", "-in.wav", "out.wav" })).input, "-in.wav");

    // The tempo range's ends are tempos.
    EXPECT_EQ (parseCommandLine (args ({ "--bpm", "1", "a.wav", "b.wav" })).bpm, 1.0);
    // Both ends of the range are accepted; the refusal cases below show that 0.5 and 1000.5, just
    // outside it, are refused.
    EXPECT_EQ (parseCommandLine (args ({ "--bpm", "1000", "a.wav", "b.wav" })).bpm, 1000.0);
}

// Each case pairs an argument list with a fragment that must appear in the UsageError text. The
// bpm cases show that the refused value is echoed as typed ("-120", "1e300"), not reformatted.
// Empty names are refused for INPUT, OUTPUT and every file-valued option tried here. Flags such as
// --double refuse an attached "=value", and --block refuses fractions.
TEST (RenderCommandLine, RefusesMalformedArgumentsWithTheReason)
{
    const std::vector<std::pair<juce::StringArray, std::string>> cases {
        { args ({ "in.wav" }), "missing OUTPUT" },
        { args ({}), "missing INPUT" },
        { args ({ "a.wav", "b.wav", "c.wav" }), "too many" },
        { args ({ "--demo" }), "--demo needs OUTPUT" },
        { args ({ "--demo", "a.wav", "b.wav" }), "--demo takes only OUTPUT" },
        { args ({ "--frobnicate", "a.wav", "b.wav" }), "unknown option --frobnicate" },
        { args ({ "a.wav", "b.wav", "--bpm" }), "--bpm needs a value" },
        { args ({ "--bpm", "fast", "a.wav", "b.wav" }), "--bpm expects a number" },
        { args ({ "--bpm", "0", "a.wav", "b.wav" }), "--bpm must be from 1 to 1000 bpm, not 0" },
        { args ({ "--bpm", "-120", "a.wav", "b.wav" }), "--bpm must be from 1 to 1000 bpm, not -120" },
        { args ({ "--block", "0", "a.wav", "b.wav" }), "--block must be" },
        { args ({ "--block", "12.5", "a.wav", "b.wav" }), "--block must be" },
        { args ({ "--block", "100000", "a.wav", "b.wav" }), "--block must be" },
        { args ({ "--tail", "-1", "a.wav", "b.wav" }), "--tail must be" },
        { args ({ "--bits", "8", "a.wav", "b.wav" }), "--bits must be 16, 24, 32 or float" },
        { args ({ "--set", "feedback", "a.wav", "b.wav" }), "--set expects ID=VALUE" },
        { args ({ "--double=yes", "a.wav", "b.wav" }), "takes no value" },
        { args ({ "--bpm", "1e300", "a.wav", "b.wav" }), "--bpm must be from 1 to 1000 bpm, not 1e300" },
        { args ({ "--bpm", "0.5", "a.wav", "b.wav" }), "--bpm must be from 1 to 1000 bpm, not 0.5" },
        { args ({ "--bpm", "1000.5", "a.wav", "b.wav" }), "--bpm must be from 1 to 1000 bpm, not 1000.5" },
        { args ({ "a.wav", "" }), "OUTPUT is an empty name" },
        { args ({ "", "b.wav" }), "INPUT is an empty name" },
        { args ({ "--demo", "" }), "OUTPUT is an empty name" },
        { args ({ "--preset", "", "a.wav", "b.wav" }), "--preset needs a name, not an empty one" },
        { args ({ "--state=", "a.wav", "b.wav" }), "--state needs a name, not an empty one" },
        { args ({ "--save-state", "" }), "--save-state needs a name, not an empty one" },
        { args ({ "--editor-snapshot", "" }), "--editor-snapshot needs a name, not an empty one" },
    };
    // When a case fails, the parser is run a second time only to stream the actual message next to
    // the arguments that produced it.
    for (const auto& [arguments, expected] : cases)
        EXPECT_NE (usageErrorOf ([&] { parseCommandLine (arguments); }).find (expected), std::string::npos)
            << arguments.joinIntoString (" ") << " -> " << usageErrorOf ([&] { parseCommandLine (arguments); });
}

// leadingNumber reads the number at the start of the text, skipping leading spaces and ignoring
// the unit text after it. For example, " 1330 Hz" gives 1330, and "2e" gives 2 because an exponent
// with no digits is not consumed. Text with no digits, "nan", a lone sign and a value too large
// for a double ("1e999") give an empty optional.
TEST (RenderCommandLine, LeadingNumberReadsTypedValuesLikeJuce)
{
    EXPECT_EQ (leadingNumber ("-50L"), -50.0);
    EXPECT_EQ (leadingNumber ("50R"), 50.0);
    EXPECT_EQ (leadingNumber ("80%"), 80.0);
    EXPECT_EQ (leadingNumber (" 1330 Hz"), 1330.0);
    EXPECT_EQ (leadingNumber (".5"), 0.5);
    EXPECT_EQ (leadingNumber ("1e-5"), 1.0e-5);
    EXPECT_EQ (leadingNumber ("2e"), 2.0);
    EXPECT_FALSE (leadingNumber ("abc").has_value());
    EXPECT_FALSE (leadingNumber ("nan").has_value());
    EXPECT_FALSE (leadingNumber ("-").has_value());
    EXPECT_FALSE (leadingNumber ("1e999").has_value());

    // wholeNumber, unlike leadingNumber, requires the entire text to be the number, so "12x" is
    // refused rather than read as 12.
    EXPECT_EQ (wholeNumber ("12"), 12.0);
    EXPECT_FALSE (wholeNumber ("12x").has_value());
}

// parsePlainValue turns a text into the parameter's plain, unnormalised value. Choice parameters
// take their choice text in any case, or an index written as "3" or "3.0". A number with a unit is
// read through the parameter's displayed text, so cutoff "1330hz" gives 50, while a bare "0.00001"
// is taken in the parameter's own units. The same note text yields different values on different
// parameters, for example "1 bar triplet" gives 10 for pan_lfo_speed and 50 for filter_lfo_speed.
TEST (RenderParameters, TextsAndOwnUnitsGiveThePlainValue)
{
    LumerantDelayAudioProcessor processor;
    struct Case { const char* id; const char* text; float plain; };
    const Case cases[] {
        { "delay_time", "1/8", 0.0f },           // choice text
        { "delay_time", "1/128", 4.0f },
        { "delay_time", "3", 3.0f },             // index, as in state documents
        { "delay_time", "3.0", 3.0f },
        { "delay_multiplier", "x4", 3.0f },
        { "filter_type", "Low Pass", 1.0f },
        { "filter_type", "high pass", 3.0f },    // any case
        { "feedback_buffer_lock", "1/16D", 8.0f },
        { "feedback", "80", 80.0f },
        { "feedback", "80%", 80.0f },
        { "pan", "-50L", -50.0f },               // its own value text
        { "pan", "C", 0.0f },
        { "pan", "50L", -50.0f },                // short for "-50L"
        { "pan", "50R", 50.0f },
        { "pan", "0R", 0.1f },                   // a text for a stretch of values: the simplest
        { "mix_amount", "40W", 40.0f },          // short for "40W/60D"
        { "mix_amount", "60D", 40.0f },
        { "mix_amount", "40W/60D", 40.0f },
        { "pan_lfo_amount", "+50%", 50.0f },
        { "pan_lfo_amount", "50%", 50.0f },      // short for "+50%"
        { "pan_lfo_speed", "5/16", 1.0f },       // note lengths, shown while synced
        { "pan_lfo_speed", "1/4", 0.7f },
        { "pan_lfo_speed", "1 bar triplet", 10.0f },
        { "filter_lfo_speed", "1 bar Triplet", 50.0f },
        { "pan_lfo_speed", "13.52 Hz", 13.52f }, // hertz, shown while free
        { "feedback", "80.5 %", 80.5f },         // a number in its own units, with its unit
        { "cutoff", "1330hz", 50.0f },
        { "cutoff", "16206 Hz", 100.0f },
        { "resonance", "Wild", 13.0f },
        { "mix_amount", "33W/67D", 33.0f },
        { "cutoff", "0.00001", 0.00001f },       // the bottom of the range, in float
        { "cutoff", "1330 Hz", 50.0f },          // the text, as --list-params shows it
        { "resonance", "25.75", 25.75f },
        { "feedback_limiter", "On", 1.0f },
        { "feedback_limiter", "off", 0.0f },
        { "pan_lfo_sync", "true", 1.0f },
        { "pan_lfo_sync", "0", 0.0f },
    };
    // The values are compared with exact float equality, so the parser must land on exactly the
    // listed plain value, not merely a value near it.
    for (const auto& c : cases)
    {
        // ASSERT_NE ends this test at the first unknown identifier, since dereferencing a null
        // pointer on the next line would crash the whole run.
        auto* parameter = findParameter (processor, c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        EXPECT_EQ (parsePlainValue (*parameter, c.text), c.plain) << c.id << "=" << c.text;
    }
}

// applySetting takes "id=value" and throws a UsageError with the reason instead of clamping or
// defaulting. The messages name the range, the valid choices or identifiers, and for a cutoff
// given as a hertz figure they suggest the matching own-unit value. Suggestions list sample texts
// and the short forms a parameter also accepts. A trailing "%" does not exempt a value from the
// range check, as "-5%" shows.
TEST (RenderParameters, RefusesWhatJuceWouldSilentlyClampOrDefault)
{
    LumerantDelayAudioProcessor processor;
    struct Case { const char* setting; const char* message; };
    const Case cases[] {
        { "feedback=250", "feedback=250 is outside its range 0 to 200" },
        { "pan=-101", "outside its range -100 to 100" },
        { "cutoff=1330", "outside its range 0.00001 to 100; the text \"1330 Hz\" is cutoff=50" },
        { "cutoff=0", "outside its range 0.00001 to 100" },
        { "resonance=0.1", "outside its range 1 to 25.75" },
        { "delay_time=1/7", "delay_time has no choice \"1/7\"; choices: 1/8, 1/16, 1/32, 1/64, 1/128" },
        { "delay_time=5", "outside its range: index 0 to 4" },
        { "delay_time=1.5", "outside its range: index 0 to 4" },
        { "feedback_limiter=maybe", "feedback_limiter is On or Off" },
        { "feedback_limiter=2", "feedback_limiter is On or Off" },
        { "feedback=loud", "feedback expects a number" },
        { "feedbak=80", "unknown parameter \"feedbak\"; valid identifiers: delay_time, delay_multiplier" },
        // Texts no value shows, contradictions and numbers with something after them.
        { "pan=-50R", "pan expects a number from -100 to 100 in its own units (e.g. pan=0) or a text as --list-params "
                      "shows it (-100L, C, 100R; also 50L for -50L), not \"-50R\"" },
        { "pan_lfo_amount=50L", "pan_lfo_amount expects a number" },
        { "mix_amount=40X", "(0W/100D, 100W/0D; also 40W for 40W/60D, 60D for 40W/60D)" },
        { "feedback=0x10", "feedback expects a number" },
        { "feedback=80abc", "not \"80abc\"" },
        { "feedback=-5%", "feedback=-5% is outside its range 0 to 200" },
        { "pan_lfo_speed=5/17", "(0.00 Hz, 1.00 Hz, 20.00 Hz, 1/16, 5/16, 2 bars Dotted)" },
    };
    for (const auto& c : cases)
    {
        // The same processor receives every refused setting in turn, so a setting that partly
        // applied before throwing would show up in the checks after the loop.
        const auto message = usageErrorOf ([&] { applySetting (processor, c.setting); });
        EXPECT_NE (message.find (c.message), std::string::npos) << c.setting << " -> " << message;
    }

    // Nothing was changed by the refused settings.
    EXPECT_EQ (processor.feedback->get(), 69.0f);
    EXPECT_EQ (processor.delayTime->getIndex(), 1);
}

// Settings given as texts reach the typed parameter objects, and describeParameters then reports
// them. The listing has one header line plus one line per parameter, and each line holds the
// identifier, the current value, the default and the range. Each number is followed by its display
// text in parentheses. The '*' wildcards absorb the column padding.
TEST (RenderParameters, SettingsReachTheParametersAndTheListing)
{
    LumerantDelayAudioProcessor processor;
    applySetting (processor, "delay_time=1/8");
    applySetting (processor, "feedback=80");
    applySetting (processor, "pan=-50L");
    applySetting (processor, "filter_type=Low Pass");
    applySetting (processor, "feedback_limiter=On");
    applySetting (processor, "cutoff=33.3"); // stored as 33.299999: listed as set

    EXPECT_EQ (processor.delayTime->getIndex(), 0);
    EXPECT_EQ (processor.feedback->get(), 80.0f);
    EXPECT_EQ (processor.pan->get(), -50.0f);
    EXPECT_EQ (processor.filterType->getIndex(), 1);
    EXPECT_TRUE (processor.feedbackLimiter->get());

    const auto listing = describeParameters (processor);
    juce::StringArray lines;
    lines.addLines (listing);
    lines.removeEmptyStrings();
    ASSERT_EQ (lines.size(), 21); // header and twenty parameters

    // Matching the identifier plus a space keeps "pan" from matching "pan_lfo_amount". An absent
    // line comes back empty, which then fails the wildcard check.
    auto lineFor = [&] (const juce::String& id) {
        for (auto& line : lines)
            if (line.startsWith (id + " "))
                return line;
        return juce::String();
    };
    // Identifier, current value, default, range.
    EXPECT_TRUE (lineFor ("feedback").matchesWildcard ("feedback *80 (80%) *69 (69%) *0 to 200 %", false)) << lineFor ("feedback");
    EXPECT_TRUE (lineFor ("pan").matchesWildcard ("pan *-50 (-50L) *0 (C) *-100 to 100", false)) << lineFor ("pan");
    EXPECT_TRUE (lineFor ("delay_time").matchesWildcard ("delay_time *1/8 *1/16 *1/8 | 1/16 | 1/32 | 1/64 | 1/128", false));
    // The float 33.299999 is listed as "33.3", and that plain cutoff displays as 577 Hz.
    EXPECT_TRUE (lineFor ("cutoff").matchesWildcard ("cutoff *33.3 (577 Hz) *50 (1330 Hz) *0.00001 to 100", false)) << lineFor ("cutoff");
    EXPECT_TRUE (lineFor ("feedback_limiter").matchesWildcard ("feedback_limiter *On *Off *Off | On", false));
}

// NativeNames::decode turns raw name bytes into a juce::String and encode turns it back. Valid
// UTF-8 becomes ordinary text, and every other byte sequence tried here comes back byte for byte.
TEST (RenderNames, AnyBytesOfANameComeBackAsTheyWere)
{
    // Valid UTF-8 is text, as JUCE reads it; every other byte survives the round trip,
    // also bytes that look like an escaped one ("\xed\xb3\xa9").
    EXPECT_EQ (NativeNames::decode ("caf\xc3\xa9.wav"), juce::String::fromUTF8 ("caf\xc3\xa9.wav"));
    std::string everyByte;
    // The loop starts at 1 because everyByte.c_str() is converted back to a std::string below, and
    // that conversion would stop at a zero byte.
    for (int b = 1; b < 256; ++b)
        everyByte += static_cast<char> (b);
    // decode is given the pointer and the size, so the exact bytes of each name are passed in,
    // with no reliance on a terminator.
    for (const std::string name : { "caf\xe9.wav", "\xff\xfe", "\xc0\x80", "\xed\xa0\x80", "\xed\xb3\xa9", "\xf5\x80\x80\x80",
                                    "tail\xe9", "\xe2\x82", "ok \xf0\x9f\x8e\xb5", everyByte.c_str() })
        EXPECT_EQ (NativeNames::encode (NativeNames::decode (name.data(), name.size())), name);

    // A name that starts with "~" is a name, not someone's home folder.
    EXPECT_EQ (NativeNames::childOf (juce::File ("/tmp/x"), "~take.wav").getFullPathName(), "/tmp/x/~take.wav");
}

// editDistance ignores case ("Bling Pong" and "bling pong" are 0 apart). For kitten to sitting it
// counts two substitutions and one insertion, giving 3. closestNames returns at most the requested
// count, best first, and returns nothing when no name is close enough, even with a limit of 10.
TEST (RenderPresets, ClosestNamesRankByEditDistance)
{
    EXPECT_EQ (editDistance ("kitten", "sitting"), 3);
    EXPECT_EQ (editDistance ("Bling Pong", "bling pong"), 0);
    EXPECT_EQ (editDistance ("", "abc"), 3);

    const auto names = args ({ "Simple Delay", "Bling Pong", "Bounce", "Jah!", "Bit Of Wobble" });
    EXPECT_EQ (closestNames ("Blin Pong", names, 3)[0], "Bling Pong");
    EXPECT_EQ (closestNames ("bounse", names, 1), args ({ "Bounce" }));
    EXPECT_TRUE (closestNames ("x", names, 10).isEmpty()); // nothing is close: nothing is offered
}

// The catalogue pairs the user preset names with their folder, and "Slow Echo" resolves to the
// text of "Slow Echo.xml" in that folder. A path resolves to the same document. An unknown name
// gets the closest user name as a suggestion. A missing file is refused, and so is a file whose
// content is not a preset document, whether it has another root element or is not XML at all.
TEST (RenderPresets, ResolvesUserPresetsAndFilesAndRefusesTheRest)
{
    RenderTest::TempFolder temp;
    const juce::String document = "<lumerantDelay><PARAM id=\"feedback\" value=\"50.0\"/></lumerantDelay>";
    ASSERT_TRUE (temp.file ("Slow Echo.xml").replaceWithText (document));
    ASSERT_TRUE (temp.file ("foreign.xml").replaceWithText ("<somethingElse/>"));
    ASSERT_TRUE (temp.file ("broken.xml").replaceWithText ("feedback = 80"));

    const PresetCatalogue catalogue { { "Slow Echo" }, temp.folder };

    const auto byName = resolvePreset ("Slow Echo", catalogue);
    EXPECT_EQ (byName.xmlText, document);
    EXPECT_EQ (byName.description, "user preset Slow Echo");

    const auto byPath = resolvePreset (temp.path ("Slow Echo.xml"), catalogue);
    EXPECT_EQ (byPath.xmlText, document);

    EXPECT_NE (usageErrorOf ([&] { resolvePreset ("Slow Ecko", catalogue); }).find ("unknown preset \"Slow Ecko\"; closest: Slow Echo"),
               std::string::npos);
    EXPECT_NE (usageErrorOf ([&] { resolvePreset (temp.path ("missing.xml"), catalogue); }).find ("preset file not found"),
               std::string::npos);
    for (auto* name : { "foreign.xml", "broken.xml" })
        EXPECT_NE (usageErrorOf ([&] { resolvePreset (temp.path (name), catalogue); }).find ("is not a Lumerant Delay preset"),
                   std::string::npos) << name;
}

// Factory presets resolve by bare name or by "Group/Name", and both forms give the same document.
// The description uses the grouped form. A suggestion comes back in the form that was typed: a
// bare name is answered with a bare name, a grouped one with a grouped name.
TEST (RenderPresets, FactoryPresetsResolveByNameAndByGroup)
{
    if (FactoryPresets::table().empty())
        GTEST_SKIP() << "the factory preset table is empty in this build";

    // With an empty user list and a default File, only factory presets can match.
    const PresetCatalogue catalogue { {}, juce::File() };
    const auto byName = resolvePreset ("Bling Pong", catalogue);
    EXPECT_EQ (byName.description, "factory preset Quendral/Bling Pong");
    EXPECT_EQ (resolvePreset ("Quendral/Bling Pong", catalogue).xmlText, byName.xmlText);
    EXPECT_TRUE (isPresetDocument (byName.xmlText));
    EXPECT_NE (usageErrorOf ([&] { resolvePreset ("Blin Pong", catalogue); }).find ("closest: Bling Pong"), std::string::npos);
    EXPECT_NE (usageErrorOf ([&] { resolvePreset ("Quendral/Bling Pung", catalogue); }).find ("closest: Quendral/Bling Pong"),
               std::string::npos);
}

// TailDetector finishes once every channel has stayed below the threshold for delay consecutive
// samples, and the run carries over between blocks. The samples at 0.5 and 2e-5 count as sound.
// The sample at 0.99e-5 counts as quiet, so the threshold lies between 0.99e-5 and 2e-5.
TEST (RenderTail, StopsAfterOneDelayTimeBelowMinus100dBOnEveryChannel)
{
    constexpr int delay = 10;
    std::vector<float> left (40, 0.0f), right (40, 0.0f);
    left[5] = 0.5f;
    right[12] = 2.0e-5f; // above the threshold on one side only: still sound
    left[14] = 0.99e-5f; // below -100 dBFS: silence

    TailDetector detector;
    const float* first[] { left.data(), right.data() };
    // feed returns how many of this block's samples belong to the output. The first block holds no
    // complete quiet run, so all 8 are kept.
    EXPECT_EQ (detector.feed (first, 2, 8, delay), 8);   // 0..7: sound at 5, quiet run 2
    EXPECT_FALSE (detector.isFinished());

    // The run is counted across blocks and restarts at index 12; the tenth quiet sample
    // after it is index 22, the 15th of this block.
    const float* second[] { left.data() + 8, right.data() + 8 };
    EXPECT_EQ (detector.feed (second, 2, 16, delay), 15);
    EXPECT_TRUE (detector.isFinished());
    // Once finished, the detector keeps nothing more from any block.
    EXPECT_EQ (detector.feed (second, 2, 16, delay), 0);
}

// The clock is injected, so the test sets the time directly: the bar was built at 100.0, stays
// silent at 100.9 and draws at 101.1. In the drawn line, 1000 of 4000 input samples is 25%, and
// 25% of a 30-character bar is 7.5, drawn as 7 '#'. The estimated tail limit of 60000 does not
// count towards the percentage.
TEST (RenderProgressBar, StaysHiddenForTheFirstSecondAndOnlyOnTerminals)
{
    double now = 100.0;
    RenderProgress progress;
    progress.sampleRate = 1000;
    progress.inputLength = 4000;
    progress.inputDone = 1000;
    progress.tailLimit = 60000;
    progress.tailIsEstimate = true;

    std::ostringstream terminal;
    {
        ProgressBar bar (terminal, true, [&] { return now; });
        now = 100.9;
        bar.update (progress);
        EXPECT_TRUE (terminal.str().empty());
        now = 101.1;
        bar.update (progress);
        EXPECT_NE (terminal.str().find ("rendering [#######-----------------------]  25%  1.0 s of 4.0 s"), std::string::npos)
            << terminal.str();
    }
    // Leaving the scope destroys the bar, which ends its output by returning to the start of the
    // line and erasing it.
    EXPECT_EQ (terminal.str().substr (terminal.str().size() - 4), "\r\x1b[K"); // cleared when done

    std::ostringstream pipe;
    // The false flag marks a non-terminal stream, so nothing is written even though more than a
    // second has passed.
    ProgressBar hidden (pipe, false, [&] { return now; });
    now = 200.0;
    hidden.update (progress);
    EXPECT_TRUE (pipe.str().empty());

    // A known tail counts towards the bar; the default tail is shown as time only.
    progress.inputDone = 4000;
    progress.tailDone = 2500;
    // While the tail is an estimate, the percentage uses the input alone: 4000 of 4000 gives 100%.
    // The tail appears only as a time, 2500 samples at 1000 Hz, which is 2.5 s.
    EXPECT_EQ (ProgressBar::format (progress, 10), "rendering [##########] 100%  4.0 s of 4.0 s + tail 2.5 s");
    progress.tailIsEstimate = false;
    progress.tailLimit = 4000;
    // A known tail limit counts towards the bar: (4000 + 2500) / (4000 + 4000) = 0.8125. That
    // shows as 81%, and 8 × 0.8125 = 6.5 is drawn as 6 '#'.
    EXPECT_EQ (ProgressBar::format (progress, 8), "rendering [######--]  81%  4.0 s of 4.0 s + tail 2.5 s");
}

// The demo signal is a stereo buffer of 4 × 48000 samples with its peak between 0.2 and 0.9. It is
// identical bit for bit on each call, because memcmp compares raw bytes and fails on any
// difference at all.
TEST (RenderDemo, IsAFewSecondsOfStereoAudioAndTheSameEveryTime)
{
    const auto demo = makeDemoSignal (demoSampleRate);
    EXPECT_EQ (demo.getNumChannels(), 2);
    EXPECT_EQ (demo.getNumSamples(), 4 * 48000);
    const float peak = demo.getMagnitude (0, demo.getNumSamples());
    EXPECT_GT (peak, 0.2f);
    EXPECT_LT (peak, 0.9f);

    const auto again = makeDemoSignal (demoSampleRate);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (std::memcmp (demo.getReadPointer (channel), again.getReadPointer (channel),
                                sizeof (float) * (size_t) demo.getNumSamples()), 0);

    // Rhythmic: sound in the first half and rests between the phrase's notes.
    EXPECT_GT (demo.getRMSLevel (0, 0, 24000), 0.01f);
}

// WavEncoder::header returns the header bytes. The fourth argument acts as the data size in bytes:
// the data chunk size equals it, and the ds64 frame count is that value divided by 8. The `little`
// lambda reads a little-endian unsigned value of the given width.
TEST (RenderWav, HeaderBecomesRf64InPlaceOnlyWhenTheSizesPass32Bits)
{
    const SampleFormat stereoFloat { 32, true };
    auto little = [] (const std::vector<char>& bytes, size_t at, int size) {
        juce::uint64 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | (juce::uint8) bytes[at + (size_t) i];
        return value;
    };
    auto chunkAt = [] (const std::vector<char>& bytes, size_t at) { return std::string (bytes.data() + at, 4); };

    const auto small = WavEncoder::header (stereoFloat, 48000.0, 2, 0, false);
    // With zero data, the header's own length is known, and its last 4 bytes hold the data chunk
    // size.
    const juce::uint64 headerBytes = small.size();
    const size_t dataSizeAt = small.size() - 4;

    // The most frames whose RIFF size still fits in 32 bits: plain RIFF with a JUNK chunk.
    const juce::uint64 fits = ((0xFFFFFFFFull - (headerBytes - 8)) / 8) * 8;
    auto header = WavEncoder::header (stereoFloat, 48000.0, 2, fits, false);
    EXPECT_EQ (chunkAt (header, 0), "RIFF");
    EXPECT_EQ (little (header, 4, 4), headerBytes - 8 + fits);
    EXPECT_EQ (chunkAt (header, 12), "JUNK");
    EXPECT_EQ (little (header, dataSizeAt, 4), fits);

    // One frame more: RF64, the sizes in ds64 where JUNK was, the header as long as before.
    const juce::uint64 over = fits + 8;
    header = WavEncoder::header (stereoFloat, 48000.0, 2, over, false);
    ASSERT_EQ (header.size(), headerBytes);
    EXPECT_EQ (chunkAt (header, 0), "RF64");
    EXPECT_EQ (little (header, 4, 4), 0xFFFFFFFFu);
    EXPECT_EQ (chunkAt (header, 12), "ds64");
    EXPECT_EQ (little (header, 20, 8), headerBytes - 8 + over);
    EXPECT_EQ (little (header, 28, 8), over);
    EXPECT_EQ (little (header, 36, 8), over / 8);
    EXPECT_EQ (little (header, dataSizeAt, 4), 0xFFFFFFFFu);

    // On a pipe: sox's placeholder sizes, nothing to fix later.
    header = WavEncoder::header (stereoFloat, 48000.0, 2, WavEncoder::streamingPlaceholder, true);
    EXPECT_EQ (chunkAt (header, 12), "fmt ");
    EXPECT_EQ (little (header, header.size() - 4, 4), 0x7FFFF000u);
}
