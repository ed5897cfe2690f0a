/*
 * Checks a modal overlay from outside, through its public fields, clicks and rendered pixels, and
 * then the stack blur routine on its own. The about tests place the overlay in a small editor
 * built like a plug-in editor, while the ModalTest fixture puts a bare overlay in a 500 x 450
 * window. In both, a test fills a ModalOptions, calls show, and then either calls timerCallback by
 * hand to step the fade or sets noFade to skip it. Results reach ResultLog through onResult, which
 * closing clears, so a test that closes and shows again must set the callback again. clickAt sends
 * a mouse event to whichever component JUCE's hit test finds.
 */
#include "EditorTestSupport.h"

#include "BinaryData.h"
#include "editor/AudioProcessorEditorWithModals.h"
#include "editor/Modal.h"
#include "editor/StackBlur.h"
#include "processor/PluginProcessor.h"
#include "uikit/Fonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace EditorTestSupport;

namespace
{
/** The smallest editor that uses the base the way the plug-in's editor does: background
    artwork, the overlay as the last (hidden) child covering the window, the about picture
    and text in place, and the "About..." call of the options menu. */
struct AboutEditor : qm::Legacy::AudioProcessorEditorWithModals
{
    // The overlay is added as a hidden child before setSize, so the first resized() already gives
    // it the editor's full bounds.
    AboutEditor (LumerantDelayAudioProcessor& p, int width, int height)
        : AudioProcessorEditorWithModals (p)
    {
        // The artwork comes from the image cache, so each editor built in a loop reuses the same
        // decoded image.
        background = juce::ImageCache::getFromMemory (BinaryData::lumerantDelay_png, BinaryData::lumerantDelay_pngSize);
        addChildComponent (modal);
        setSize (width, height);
        setVisible (true); // as inside a host window; clicks are found by visibility

        modal.body.picture = juce::ImageCache::getFromMemory (BinaryData::about_png, BinaryData::about_pngSize);
        modal.body.showPicture = true;
        about.window.scroller.text = qm::prepareAboutText (juce::AudioProcessor::wrapperType_Standalone);
        // Starts the scrolling text one window height down. showAbout sets it again after show,
        // because only then does the window have its shown height, which the first about test
        // expects to be 250.
        about.window.scrollY = (float) about.window.getHeight();
    }

    void paint (juce::Graphics& g) override
    {
        // Scales the source area of 1000 x 900 to the editor's size, so a 500 x 450 editor draws
        // it at half size.
        g.drawImage (background, 0, 0, getWidth(), getHeight(), 0, 0, 1000, 900);
    }

    // Keeps the overlay over the whole editor. The first about test checks this by comparing the
    // modal's bounds with the editor's local bounds.
    void resized() override { modal.setBounds (getLocalBounds()); }

    // Takes a snapshot of the top-level component at scale 1 with its children and passes it as
    // the overlay's background. The first call happens while the overlay is still hidden, so the
    // snapshot shows only the editor.
    void showAbout()
    {
        auto* top = getTopLevelComponent();
        auto picture = top->createComponentSnapshot (top->getLocalBounds(), true, 1.0f);

        qm::ModalOptions options;
        options.background = &picture;
        options.flags = qm::modalClickOutsideCloses | qm::modalContentFills;
        // Caps the panel at 400 x 250. A 500 x 450 editor gives min(500, 420) - 20 = 400 by
        // min(450, 270) - 20 = 250, and so does any larger editor.
        options.width = juce::jmin (getWidth(), 420) - 20;
        options.height = juce::jmin (getHeight(), 270) - 20;
        options.content = &about;
        modal.show (options);
        about.window.scrollY = (float) about.window.getHeight();
    }

    /** Runs the fade-in to its end, as its timer would. */
    void finishFadeIn()
    {
        // The 30-tick cap stops the loop even if the fade never ends. isTimerRunning ends it early
        // once the overlay stops its own timer.
        for (int i = 0; i < 30 && modal.isTimerRunning(); ++i)
            modal.timerCallback();
    }

    juce::Image background;
};

/** A press and release delivered where JUCE would deliver them: to the topmost component
    under the point. */
void clickAt (juce::Component& root, juce::Point<int> point, juce::ModifierKeys mods)
{
    // getComponentAt returns the deepest visible component under the point. That is why the editor
    // and the fixture window are made visible. ASSERT_NE only returns from this helper, so a miss
    // records a failure and sends no events.
    auto* target = root.getComponentAt (point);
    ASSERT_NE (target, nullptr);
    // Mouse events carry positions in the target's own coordinates, so the point is converted from
    // the root component's space.
    const auto local = target->getLocalPoint (&root, point).toFloat();
    target->mouseDown (mouseEvent (*target, local, mods));
    target->mouseUp (mouseEvent (*target, local, mods));
}

// Records every result code in the order the overlay reports it. The callback captures this, so
// the log must outlive any call the modal makes through it.
struct ResultLog
{
    std::function<void (int, qm::Modal*)> callback()
    {
        return [this] (int result, qm::Modal*) { results.push_back (result); };
    }

    std::vector<int> results;
};

//==============================================================================
TEST (ModalAboutTest, CentresTheAboutPanelAndFillsItBesideThePicture)
{
    // The expected panel is centred: x = (width - 400) / 2 and y = (height - 250) / 2 in integer
    // arithmetic. For example, 666 x 599 gives 266 / 2 = 133 and 349 / 2 = 174.
    struct Case { int width, height; juce::Rectangle<int> panel; };
    const Case cases[] = {
        { 500, 450, { 50, 100, 400, 250 } },
        { 1000, 900, { 300, 325, 400, 250 } },
        { 666, 599, { 133, 174, 400, 250 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        LumerantDelayAudioProcessor processor;
        AboutEditor editor (processor, c.width, c.height);
        ResultLog log;
        // The callback is set before showAbout, so the result reported when the overlay opens is
        // captured as well.
        editor.modal.onResult = log.callback();

        editor.showAbout();

        EXPECT_TRUE (editor.modal.isVisible());
        EXPECT_EQ (editor.modal.getBounds(), editor.getLocalBounds());
        EXPECT_EQ (editor.modal.body.getBounds(), c.panel);
        EXPECT_EQ (editor.modal.body.pictureWidth, 83);
        EXPECT_EQ (editor.about.getParentComponent(), &editor.modal.body);
        // The content starts at x 103, after the 83-pixel picture strip, and takes the remaining
        // 400 - 103 = 297 pixels of width and the panel's full 250-pixel height.
        EXPECT_EQ (editor.about.getBounds(), juce::Rectangle<int> (103, 0, 297, 250));
        EXPECT_EQ (editor.about.window.scrollY, 250.0f);
        EXPECT_FALSE (editor.modal.okButton.isVisible());
        EXPECT_FALSE (editor.modal.cancelButton.isVisible());
        EXPECT_EQ (log.results, std::vector<int> { qm::modalResultShown });

        // The snapshot is the window at half size, the shadow the panel plus 30 on each side.
        EXPECT_EQ (editor.modal.snapshot.getBounds(), juce::Rectangle<int> (c.width / 2, c.height / 2));
        // The shadow size does not depend on the window size: it follows the panel, which is 400 x
        // 250 in every case.
        EXPECT_EQ (editor.modal.shadow.getBounds(), juce::Rectangle<int> (460, 310));
    }
}

TEST (ModalAboutTest, ClosesOnlyOnALeftClickOutsideThePanel)
{
    LumerantDelayAudioProcessor processor;
    AboutEditor editor (processor, 500, 450);
    ResultLog log;
    editor.showAbout();
    // Here onResult is set only after show, so the log starts empty and records only what closing
    // reports.
    editor.modal.onResult = log.callback();

    // Inside the panel: on the picture strip and on the scrolling text.
    clickAt (editor, { 60, 150 }, leftButton);
    clickAt (editor, { 300, 200 }, leftButton);
    // Outside, but with the right button.
    clickAt (editor, { 10, 10 }, rightButton);
    EXPECT_TRUE (editor.modal.isVisible());
    EXPECT_TRUE (log.results.empty());

    clickAt (editor, { 10, 10 }, leftButton);
    EXPECT_FALSE (editor.modal.isVisible());
    EXPECT_EQ (log.results, std::vector<int> { qm::modalResultClickedOutside });

    // The close sequence gives the content back and forgets the callback.
    EXPECT_EQ (editor.about.getParentComponent(), nullptr);
    EXPECT_EQ (editor.modal.body.content, nullptr);
    EXPECT_FALSE (editor.modal.onResult);
}

TEST (ModalAboutTest, FadesInWhileTheBlurGrowsThenStops)
{
    LumerantDelayAudioProcessor processor;
    AboutEditor editor (processor, 500, 450);
    editor.showAbout();

    EXPECT_TRUE (editor.modal.isTimerRunning());
    // The fade steps every 40 ms. At the start the fade is 0 and no blurred image exists yet.
    EXPECT_EQ (editor.modal.getTimerInterval(), 40);
    EXPECT_EQ (editor.modal.fade, 0.0f);
    EXPECT_FALSE (editor.modal.blurred.isValid());

    int ticks = 0;
    while (editor.modal.isTimerRunning() && ticks < 30)
    {
        editor.modal.timerCallback();
        ++ticks;
    }

    EXPECT_EQ (ticks, 11); // ten steps of 0.1, then the tick that stops the timer
    EXPECT_GE (editor.modal.fade, 1.0f);
    EXPECT_EQ (editor.modal.blurStep, 9);
    // When the fade ends, the blurred image matches the snapshot's size, which for 500 x 450 is
    // half the window.
    EXPECT_EQ (editor.modal.blurred.getBounds(), editor.modal.snapshot.getBounds());

    // Shown again while visible: no new fade.
    editor.showAbout();
    // A second showAbout while the overlay is still open leaves the timer stopped, so the open
    // panel is not faded in again.
    EXPECT_FALSE (editor.modal.isTimerRunning());
}

TEST (ModalAboutTest, WritesReviewImages)
{
    for (const auto& size : { juce::Point<int> (500, 450), juce::Point<int> (1000, 900) })
    {
        LumerantDelayAudioProcessor processor;
        AboutEditor editor (processor, size.x, size.y);
        // Writes the image in three states, closed, part-way through the fade after two ticks, and
        // fully open, at both window sizes for inspection by eye. Only a failed write fails the
        // test.
        ASSERT_TRUE (writeReviewImage (render (editor), "about_closed_" + juce::String (size.x)));

        editor.showAbout();
        editor.modal.timerCallback();
        editor.modal.timerCallback();
        ASSERT_TRUE (writeReviewImage (render (editor), "about_fading_" + juce::String (size.x)));

        editor.finishFadeIn();
        // Let the credits scroll up into view, as they would after a few seconds.
        for (int i = 0; i < 300; ++i)
            editor.about.window.timerCallback();
        ASSERT_TRUE (writeReviewImage (render (editor), "about_open_" + juce::String (size.x)));
    }
}

//==============================================================================
/** An overlay on its own, covering a 500 x 450 window. */
struct ModalTest : ::testing::Test
{
    // The window is made visible so that clickAt can hit-test its children. The callback is set
    // here, so every show in a fixture test first logs modalResultShown.
    ModalTest()
    {
        window.setSize (500, 450);
        window.setVisible (true);
        window.addChildComponent (modal);
        modal.setBounds (window.getLocalBounds());
        modal.onResult = log.callback();
    }

    // noFade lets a test check the final layout at once, without stepping the timer. Width and
    // height default to 300 x 100.
    void show (int flags, const juce::String& message = "Replace the preset?", int width = 300, int height = 100)
    {
        qm::ModalOptions options;
        options.title = "Load preset";
        options.message = message;
        options.flags = flags;
        options.width = width;
        options.height = height;
        options.noFade = true;
        modal.show (options);
    }

    // Lays out the message the way the test expects the overlay to: in the regular font, 30 pixels
    // narrower than the body, with the height rounded up. The growth test builds its expected
    // panel height from this value.
    static int textHeight (const juce::String& message, int bodyWidth)
    {
        juce::AttributedString text;
        text.append (message, qm::UIKit::Fonts::regular);
        juce::TextLayout layout;
        layout.createLayout (text, (float) (bodyWidth - 30));
        return (int) std::ceil (layout.getHeight());
    }

    juce::Component window;
    qm::Modal modal;
    ResultLog log;
};

TEST_F (ModalTest, PlacesCancelLeftOfOKAlongTheBottomEdge)
{
    show (qm::modalOKButton | qm::modalCancelButton | qm::modalShowTitle | qm::modalShowMessage);

    const auto panel = modal.body.getBounds();
    const auto ok = modal.okButton.getBounds();
    const auto cancel = modal.cancelButton.getBounds();

    ASSERT_TRUE (modal.okButton.isVisible());
    ASSERT_TRUE (modal.cancelButton.isVisible());
    EXPECT_TRUE (modal.okButton.isEnabled());
    // OK sits 10 pixels in from the panel's right and bottom edges. Cancel ends 10 pixels to the
    // left of OK and starts at the same y.
    EXPECT_EQ (ok.getRight(), panel.getRight() - 10);
    EXPECT_EQ (ok.getBottom(), panel.getBottom() - 10);
    EXPECT_EQ (cancel.getRight(), ok.getX() - 10);
    EXPECT_EQ (cancel.getY(), ok.getY());
    EXPECT_GT (ok.getWidth(), ok.getHeight()); // icon square, gap and "OK"
    EXPECT_GT (cancel.getWidth(), ok.getWidth());

    // Cancel alone takes OK's place at the right.
    show (qm::modalCancelButton);
    EXPECT_FALSE (modal.okButton.isVisible());
    EXPECT_EQ (modal.cancelButton.getRight(), modal.body.getRight() - 10);

    // show(0) gives no buttons at all. This shows that a new show resets the visibility of both
    // buttons.
    show (0);
    EXPECT_FALSE (modal.okButton.isVisible());
    EXPECT_FALSE (modal.cancelButton.isVisible());
}

TEST_F (ModalTest, DrawsTheTitleTenPixelsFromTheTop)
{
    // There is no message and no picture, so the first row with a pixel brighter than 0.5 is taken
    // as the top of the title.
    show (qm::modalShowTitle | qm::modalNoPicture, "", 300, 100);
    const auto image = render (modal.body);

    int firstTextRow = -1;
    for (int y = 0; y < image.getHeight() && firstTextRow < 0; ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
            {
                firstTextRow = y;
                break;
            }

    // The title box starts at y = 10; the capitals' tops sit a little below it.
    EXPECT_GE (firstTextRow, 10);
    EXPECT_LE (firstTextRow, 16);
}

TEST_F (ModalTest, ButtonsCloseWithTheirResultsButNotWhenOKIsDisabled)
{
    show (qm::modalOKButton | qm::modalCancelButton | qm::modalOKDisabled);
    EXPECT_TRUE (modal.okButton.isVisible());
    EXPECT_FALSE (modal.okButton.isEnabled());

    // The disabled OK button must not close the overlay. triggerClick posts its click
    // asynchronously, so pumpMessages runs before each check.
    modal.okButton.triggerClick();
    pumpMessages();
    EXPECT_TRUE (modal.isVisible());

    modal.cancelButton.triggerClick();
    pumpMessages();
    EXPECT_FALSE (modal.isVisible());

    // Closing with Cancel cleared onResult, so it is set again before the second show. Without
    // this, the last two results would be lost.
    modal.onResult = log.callback();
    show (qm::modalOKButton | qm::modalCancelButton);
    EXPECT_TRUE (modal.okButton.isEnabled());
    modal.okButton.triggerClick();
    pumpMessages();
    EXPECT_FALSE (modal.isVisible());

    // The click on the disabled OK adds nothing, so the log holds two open/close pairs in order.
    EXPECT_EQ (log.results, (std::vector<int> { qm::modalResultShown, qm::modalResultCancel,
                                                qm::modalResultShown, qm::modalResultOK }));
}

TEST_F (ModalTest, AClickOutsideClosesOnlyWithItsFlag)
{
    show (qm::modalOKButton);
    // Without modalClickOutsideCloses, a left click outside the panel is ignored.
    clickAt (window, { 5, 5 }, leftButton);
    EXPECT_TRUE (modal.isVisible());

    // Showing again while open takes the new flags. The log gets a second modalResultShown because
    // nothing closed in between.
    show (qm::modalOKButton | qm::modalClickOutsideCloses);
    clickAt (window, { 250, 225 }, leftButton); // on the panel
    clickAt (window, { 5, 5 }, rightButton);
    EXPECT_TRUE (modal.isVisible());
    clickAt (window, { 5, 5 }, leftButton);
    EXPECT_FALSE (modal.isVisible());
    EXPECT_EQ (log.results, (std::vector<int> { qm::modalResultShown, qm::modalResultShown, qm::modalResultClickedOutside }));
}

TEST_F (ModalTest, GrowsThePanelForALongMessageUpToTheWindowHeight)
{
    const auto flags = qm::modalOKButton | qm::modalCancelButton | qm::modalShowTitle | qm::modalShowMessage;
    const juce::String message = juce::String::repeatedString ("This preset was saved by a newer version. ", 8);

    show (flags, message);
    const int t = textHeight (message, 300);
    // The message must be long enough to push the body past its requested 100 pixels. The body
    // then becomes the text height plus 75.
    ASSERT_GT (t + 75, 100);
    EXPECT_EQ (modal.bodyHeight, t + 75);
    EXPECT_EQ (modal.body.getHeight(), t + 75);
    // The window is 450 high, so the panel is centred around 225. For example, a text height of 75
    // would give a body 150 high with y = 225 - 75 = 150.
    EXPECT_EQ (modal.body.getY(), 225 - (t + 75) / 2);

    // A short message later does not shrink it; a given height does.
    show (flags, "Short.", 0, 0);
    EXPECT_EQ (modal.bodyHeight, t + 75);

    show (flags, juce::String::repeatedString (message, 20));
    // Text far taller than the window caps the body at the window's full 450 pixels, with its top
    // at y = 0.
    EXPECT_EQ (modal.bodyHeight, 450);
    EXPECT_EQ (modal.body.getY(), 0);
}

TEST_F (ModalTest, ContentIsPlacedInsideTheMarginsAndGivenBackOnClose)
{
    juce::Component content;
    qm::ModalOptions options;
    options.flags = qm::modalOKButton | qm::modalShowTitle;
    options.width = 300;
    options.height = 200;
    options.content = &content;
    options.noFade = true;
    modal.show (options);

    // x 15, below the 30-pixel title and a 5-pixel gap, above the button row and a gap.
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (15, 45, 270, 200 - 20 - 30 - 20 - 10));
    EXPECT_TRUE (content.isVisible());

    // Showing again without content removes the old one.
    show (qm::modalOKButton);
    EXPECT_EQ (content.getParentComponent(), nullptr);
    EXPECT_EQ (modal.body.content, nullptr);
}

TEST_F (ModalTest, WithoutABackgroundTheFirstTickTakesTheSnapshot)
{
    qm::ModalOptions options;
    options.flags = qm::modalOKButton;
    // No background and no noFade, so the overlay must take its own snapshot and fade in.
    modal.show (options);
    ASSERT_TRUE (modal.isTimerRunning());
    EXPECT_FALSE (modal.snapshot.isValid());

    // The first tick only takes the snapshot, at half the window size (250 x 225). The fade stays
    // at 0 and no blur step runs yet.
    modal.timerCallback();
    EXPECT_EQ (modal.snapshot.getBounds(), juce::Rectangle<int> (250, 225));
    EXPECT_EQ (modal.fade, 0.0f);
    EXPECT_EQ (modal.blurStep, 0);

    // The second tick starts the fade at 0.1 and makes the first blurred image.
    modal.timerCallback();
    EXPECT_NEAR (modal.fade, 0.1f, 1.0e-6f);
    EXPECT_EQ (modal.blurStep, 1);
    EXPECT_TRUE (modal.blurred.isValid());
}

TEST_F (ModalTest, AtTwoPixelsPerPixelItsPictureShadowAndBlurAreMadeForThem)
{
    // A window picture at two pixels per pixel, as windowPicture takes it on a screen at 200 %.
    juce::Image picture (juce::Image::ARGB, 1000, 900, true);
    // The picture is white on its left half and black on its right, so the only edge is at picture
    // x 500, which is x 250 in the snapshot.
    picture.clear (picture.getBounds(), juce::Colours::white);
    picture.clear ({ 500, 0, 500, 900 }, juce::Colours::black);

    qm::ModalOptions options;
    options.background = &picture;
    options.flags = qm::modalOKButton;
    options.width = 300;
    options.height = 100;
    modal.show (options);
    // The snapshot keeps half of the picture's pixel size (500 x 450 from 1000 x 900), and
    // pictureScale records the factor of 2.
    EXPECT_EQ (modal.snapshot.getBounds(), juce::Rectangle<int> (500, 450));
    EXPECT_EQ (modal.pictureScale, 2.0f);

    // The first blur (1 pixel of the overlay) spreads the black edge over two picture pixels.
    modal.timerCallback();
    // Counts the pixels on row 200 near the edge whose brightness is strictly between 0.02 and
    // 0.98, that is, the pixels the blur has turned grey.
    auto blurredSpread = [this]
    {
        int grey = 0;
        for (int x = 240; x < 260; ++x)
        {
            const auto level = modal.blurred.getPixelAt (x, 200).getBrightness();
            grey += level > 0.02f && level < 0.98f ? 1 : 0;
        }
        return grey;
    };
    EXPECT_EQ (blurredSpread(), 4);

    // The shadow is made once for the paint's physical pixels, not stretched from the overlay's.
    EXPECT_EQ (modal.shadow.getBounds(), juce::Rectangle<int> (360, 160));
    juce::Image screen (juce::Image::ARGB, 1000, 900, true);
    {
        juce::Graphics g (screen);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        modal.paintEntireComponent (g, true);
    }
    EXPECT_EQ (modal.shadow.getBounds(), juce::Rectangle<int> (720, 320));
}

TEST_F (ModalTest, WritesReviewImages)
{
    // The window is opaque and the picture is RGB, so the rendered images have a solid backdrop
    // built from the artwork scaled to 500 x 450.
    window.setOpaque (true);
    juce::Image picture (juce::Image::RGB, 500, 450, true);
    {
        juce::Graphics g (picture);
        g.drawImage (juce::ImageCache::getFromMemory (BinaryData::lumerantDelay_png, BinaryData::lumerantDelay_pngSize),
                     picture.getBounds().toFloat());
    }

    qm::ModalOptions options;
    options.background = &picture;
    options.title = "Overwrite preset";
    options.message = "A preset named \"Dub Space\" already exists in your preset folder. Do you want to replace it?";
    options.flags = qm::modalOKButton | qm::modalCancelButton | qm::modalShowTitle | qm::modalShowMessage | qm::modalNoPicture;
    options.width = 300;
    options.height = 100;
    modal.show (options);
    // Twenty ticks are more than the fade needs, so the first image shows the overlay fully faded
    // in.
    for (int i = 0; i < 20; ++i)
        modal.timerCallback();
    ASSERT_TRUE (writeReviewImage (render (modal), "modal_message_buttons"));

    options.flags |= qm::modalOKDisabled;
    // Shown again while it is open, so, as the fade test shows, no new fade starts. The image
    // shows the same panel with OK disabled.
    modal.show (options);
    ASSERT_TRUE (writeReviewImage (render (modal), "modal_ok_disabled"));
}

//==============================================================================
TEST (StackBlurTest, MultiplierAndShiftTablesMatchThePublishedOnes)
{
    // The first sixteen entries of Klingemann's stack blur tables.
    const std::uint32_t multipliers[] = { 512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456, 388, 335, 292, 512 };
    const int shifts[] = { 9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16, 16, 16, 16, 17 };

    // Checks the multiplier and the shift for each radius from 0 to 15 against the listed values.
    for (int r = 0; r < 16; ++r)
    {
        EXPECT_EQ (qm::StackBlurTables::multiplier (r), multipliers[r]) << "radius " << r;
        EXPECT_EQ (qm::StackBlurTables::shift (r), shifts[r]) << "radius " << r;
    }

    // Radius 254 is also checked, so the tables must reach that far.
    EXPECT_EQ (qm::StackBlurTables::multiplier (254), 259u);
    EXPECT_EQ (qm::StackBlurTables::shift (254), 24);
}

TEST (StackBlurTest, KeepsFlatAreasAndSpreadsAPointSymmetrically)
{
    // The radii run from 1 to 40, and 40 is wider than every image used below.
    for (int radius : { 1, 4, 9, 40 })
    {
        SCOPED_TRACE ("radius " + juce::String (radius));

        // A flat colour stays exactly as it is, even far narrower than the radius.
        for (const auto size : { juce::Point<int> (31, 17), juce::Point<int> (3, 2), juce::Point<int> (1, 1) })
        {
            juce::Image flat (juce::Image::ARGB, size.x, size.y, false);
            flat.clear (flat.getBounds(), juce::Colour (0xc0603010u));
            const auto before = flat.createCopy();
            qm::stackBlur (flat, radius);
            EXPECT_TRUE (sameImage (flat, before));
        }

        // One opaque white point in the middle: symmetric spread, darkest far away.
        juce::Image point (juce::Image::ARGB, 41, 41, true);
        point.setPixelAt (20, 20, juce::Colours::white);
        qm::stackBlur (point, radius);

        const auto alphaAt = [&point] (int x, int y) { return point.getPixelAt (x, y).getAlpha(); };
        // For each distance d, the alpha must match on both sides of the centre, match between the
        // horizontal and vertical axes, and never rise from one pixel to the next going outward.
        for (int d = 1; d <= 20; ++d)
        {
            EXPECT_EQ (alphaAt (20 - d, 20), alphaAt (20 + d, 20));
            EXPECT_EQ (alphaAt (20, 20 - d), alphaAt (20, 20 + d));
            EXPECT_EQ (alphaAt (20 - d, 20), alphaAt (20, 20 - d));
            EXPECT_LE (alphaAt (20 + d, 20), alphaAt (20 + d - 1, 20));
        }
        // The centre must lose some alpha, which shows the point was actually spread.
        EXPECT_LT (alphaAt (20, 20), 255);
        // The pixel radius + 1 away must be fully transparent while it lies inside the image. For
        // radius 40 it lies outside, and the expression compares the value with itself, which
        // always passes.
        EXPECT_EQ (alphaAt (20 + radius + 1, 20), radius + 1 <= 20 ? 0 : alphaAt (20 + radius + 1, 20));
    }

    // Radius 0 does nothing.
    juce::Image point (juce::Image::ARGB, 5, 5, true);
    // With radius 0, the single white point keeps its full alpha.
    point.setPixelAt (2, 2, juce::Colours::white);
    qm::stackBlur (point, 0);
    EXPECT_EQ (point.getPixelAt (2, 2).getAlpha(), 255);
}
} // namespace
