/*
 * Shows a panel above the whole editor. show lays out the title, message, optional content and
 * OK/Cancel buttons in a centred ModalBody, sizes it, and starts a fade. During the fade, a
 * half-size picture of the window is blurred more at each step and darkened. close reports the
 * result through onResult and hides the overlay. The body's flags decide which parts appear and
 * where innerArea puts the content. resized and paint keep a blurred drop shadow matched to the
 * body size and the screen's pixel scale.
 */
#include "Modal.h"

#include "StackBlur.h"
#include "uikit/Fonts.h"
#include "uikit/Palette.h"

#include <cmath>

namespace qm
{
namespace
{
// White icons on a 30 x 30 view box, drawn 20 x 20; the buttons tint them.
constexpr const char* checkMarkPath =
    "M 26.980469 5.9902344 A 1.0001 1.0001 0 0 0 26.292969 6.2929688 L 11 21.585938 L 4.7070312 15.292969 "
    "A 1.0001 1.0001 0 1 0 3.2929688 16.707031 L 10.292969 23.707031 A 1.0001 1.0001 0 0 0 11.707031 23.707031 "
    "L 27.707031 7.7070312 A 1.0001 1.0001 0 0 0 26.980469 5.9902344 z";

constexpr const char* crossPath =
    "M 4.7070312 3.2929688 L 3.2929688 4.7070312 L 10.585938 12 L 3.2929688 19.292969 L 4.7070312 20.707031 "
    "L 12 13.414062 L 19.292969 20.707031 L 20.707031 19.292969 L 13.414062 12 L 20.707031 4.7070312 "
    "L 19.292969 3.2929688 L 12 10.585938 L 4.7070312 3.2929688 z";

// Wraps the path in an SVG with a white fill, which is the colour the buttons replace with their
// tints. If parsing fails, an empty path is returned, so the caller can always dereference the
// result.
std::unique_ptr<juce::Drawable> makeIcon (const char* pathData)
{
    const auto svg = juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 30\" width=\"20\" height=\"20\">"
                                   "<path fill=\"#ffffff\" d=\"")
                     + pathData + "\"/></svg>";

    if (auto xml = juce::parseXML (svg))
        if (auto drawable = juce::Drawable::createFromSVG (*xml))
            return drawable;

    return std::make_unique<juce::DrawablePath>();
}

// Blur radius of each fade-in step: the blur grows while the picture fades in.
constexpr int blurRadii[] = { 1, 2, 4, 7, 11, 19, 25, 32, 40 };
// There are nine radii, so steps 0 ... 8 blur and any later fade steps reuse the last blurred
// picture.
constexpr int lastBlurStep = (int) std::size (blurRadii) - 1;
} // namespace

//==============================================================================
ModalBody::ModalBody() = default;
ModalBody::~ModalBody() = default;

juce::Rectangle<int> ModalBody::innerArea (bool contentFills) const
{
    int x = 0, y = 0, w = getWidth(), h = getHeight();

    // Example: a 400 x 200 body with a title and buttons but no picture. The margins give (15, 10,
    // 370, 180). The title takes 30 (y 40, h 150) and the buttons take 20 (h 130). Then 5 above
    // and 5 below leave (15, 45, 370, 120). The jmin guards keep every height at zero or more.
    if (! contentFills)
    {
        x = 15;
        y = 10;
        w = juce::jmax (getWidth() - 30, 0);
        h = juce::jmax (getHeight() - 20, 0);

        if ((flags & modalShowTitle) != 0)
        {
            const int t = juce::jmin (h, 30);
            h -= t;
            y = 10 + t;
        }

        if ((flags & (modalOKButton | modalCancelButton)) != 0)
            h -= juce::jmin (h, 20);

        const int gap = juce::jmin (h, 5);
        y += gap;
        h -= gap;
        h -= juce::jmin (h, 5);
    }

    // The picture column is skipped even when the content fills the body. A 200 high body has
    // pictureWidth 66, so x moves by 86.
    if (pictureWidth > 0)
    {
        const int d = juce::jmin (w, pictureWidth + 20);
        x += d;
        w -= d;
    }

    return { x, y, w, h };
}

void ModalBody::resized()
{
    const bool pictureShown = showPicture && (flags & modalNoPicture) == 0;
    // A third of the body height, truncated. It is zero when the picture is turned off by flag or
    // by showPicture.
    pictureWidth = pictureShown ? (int) (getHeight() / 3.0) : 0;

    if (content != nullptr)
        content->setBounds (innerArea ((flags & modalContentFills) != 0));
}

void ModalBody::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const bool pictureShown = showPicture && (flags & modalNoPicture) == 0;

    g.setColour (UIKit::Palette::darkGrey);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);

    if (pictureShown && picture.isValid())
    {
        // Fits the picture to the column width or to the full height, whichever is tighter.
        const float scale = juce::jmin (juce::jmin ((float) pictureWidth, w) / (float) picture.getWidth(),
                                        h / (float) picture.getHeight());
        pictureSources.draw (g, picture, juce::AffineTransform::scale (scale));
    }

    g.setColour (juce::Colour (0xffffffffu));

    if ((flags & modalShowMessage) != 0)
    {
        g.setFont (UIKit::Fonts::regular.withHeight (10.0f));
        // Always uses the margined area, even when the content fills the body.
        g.drawFittedText (message, innerArea (false), juce::Justification::topLeft, 100, 0.0f);
    }

    if ((flags & modalShowTitle) != 0)
    {
        const int p = pictureShown ? pictureWidth : 0;
        // The title starts to the right of the picture and is shortened by the same width.
        const int x0 = pictureShown ? p + 10 : 10;
        g.setFont (UIKit::Fonts::semiBold.withHeight (15.0f));
        g.drawText (title, x0, 10, getWidth() - 20 - p, 20, juce::Justification::topLeft, true);
    }
}

//==============================================================================
OKButton::~OKButton() = default;
CancelButton::~CancelButton() = default;

//==============================================================================
Modal::Modal()
{
    body.setVisible (true);
    addAndMakeVisible (body);
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);

    const auto green = UIKit::Palette::green;
    const auto red = UIKit::Palette::red;
    okButton.setContent (*makeIcon (checkMarkPath), "OK", green, green.brighter (0.35f));
    cancelButton.setContent (*makeIcon (crossPath), "Cancel", red, red.brighter (0.25f));

    okButton.onClick = [this] { close (modalResultOK); };
    cancelButton.onClick = [this] { close (modalResultCancel); };

    setVisible (false);
}

Modal::~Modal() = default;

juce::Image Modal::halfSizeCopy (const juce::Image& source)
{
    const int w = source.getWidth() / 2;
    const int h = source.getHeight() / 2;

    // Halving leaves sources under 2 pixels on a side empty, and takePicture ignores them. A 2000
    // x 1800 source gives 1000 x 900.
    if (! source.isValid() || w <= 0 || h <= 0)
        return {};

    juce::Image half (juce::Image::ARGB, w, h, true);
    juce::Graphics g (half);
    g.drawImage (source, 0, 0, w, h, 0, 0, source.getWidth(), source.getHeight());
    return half;
}

juce::Image Modal::windowPicture (juce::Component& inWindow)
{
    auto* top = inWindow.getTopLevelComponent();
    // The window's own display scale; transforms inside it (a host's scale on the editor)
    // are already in its logical size.
    const auto* peer = top->getPeer();
    // The snapshot is taken in physical pixels. A platform scale of 2 and a desktop scale of 1
    // give a picture twice the window's logical size.
    const auto scale = peer != nullptr ? (float) peer->getPlatformScaleFactor() * top->getDesktopScaleFactor() : 1.0f;
    return top->createComponentSnapshot (top->getLocalBounds(), true, scale);
}

void Modal::takePicture (const juce::Image& window)
{
    if (auto half = halfSizeCopy (window); half.isValid())
    {
        snapshot = half;

        // The picture's pixels per pixel of this overlay: per pixel of the window, times the
        // window's pixels per overlay pixel (a host's scale on the editor puts two there).
        auto* top = getTopLevelComponent();
        const auto perWindowPixel = top->getWidth() > 0 ? (float) window.getWidth() / (float) top->getWidth() : 1.0f;
        const auto windowPerOwnPixel = getWidth() > 0 ? (float) top->getLocalArea (this, getLocalBounds()).getWidth() / (float) getWidth() : 1.0f;
        // Trace: a 2000 wide picture of a 1000 wide window gives 2. If the overlay's 500 pixels
        // span 1000 of the window, that doubles to 4. The blur radii are multiplied by this value.
        // An invalid picture leaves both snapshot and pictureScale as they were.
        pictureScale = perWindowPixel * windowPerOwnPixel;
    }
}

void Modal::show (const ModalOptions& options)
{
    if (options.background != nullptr)
        takePicture (*options.background);

    // The callback that is still set hears that the panel is shown before the previous content is
    // taken out.
    if (onResult)
        onResult (modalResultShown, this);

    if (body.content != nullptr)
    {
        body.removeChildComponent (body.content);
        body.content = nullptr;
    }

    if (options.content != nullptr)
    {
        options.content->setVisible (true);
        body.addAndMakeVisible (options.content);
        body.content = options.content;
    }

    okButton.setEnabled ((options.flags & modalOKDisabled) == 0);
    body.flags = options.flags;
    body.title = options.title;
    body.message = options.message;

    // A zero keeps the last size, so a later call can change only the texts.
    if (options.width != 0)
        bodyWidth = options.width;
    if (options.height != 0)
        bodyHeight = options.height;

    // The panel grows to fit the message as laid out at the regular face's own height.
    juce::AttributedString text;
    text.append (options.message, UIKit::Fonts::regular);
    juce::TextLayout layout;
    layout.createLayout (text, (float) (bodyWidth - 30));

    const int t = (int) std::ceil (layout.getHeight());
    // Text height plus 50 with a title or 20 without, plus 25 for a button row. For example, 36 +
    // 50 + 25 = 111.
    int d = t + ((options.flags & modalShowTitle) != 0 ? 50 : 20);

    if ((options.flags & (modalOKButton | modalCancelButton)) != 0)
    {
        okButton.setVisible ((options.flags & modalOKButton) != 0);
        cancelButton.setVisible ((options.flags & modalCancelButton) != 0);
        d += 25;
    }
    else
    {
        okButton.setVisible (false);
        cancelButton.setVisible (false);
    }

    // Capped at the overlay height. It only ever grows bodyHeight and never shrinks it.
    const int needed = juce::jmin (d, getHeight());
    if (needed > bodyHeight)
        bodyHeight = needed;

    // The fade restarts only when the overlay was hidden. Showing again while visible just changes
    // the panel.
    if (! isVisible() && ! options.noFade)
    {
        fade = 0.0f;
        blurStep = 0;
        startTimer (fadeIntervalMs);
    }

    setVisible (true);
    // Called directly because the overlay's size may not have changed, in which case JUCE would
    // not call it.
    resized();
}

void Modal::resized()
{
    // For example, a 1000 x 900 overlay and a 400 x 200 body give left 300 and top 350.
    const int left = getWidth() / 2 - bodyWidth / 2;
    const int top = getHeight() / 2 - bodyHeight / 2;

    body.setBounds (left, top, bodyWidth, bodyHeight);
    body.resized(); // also when only the flags or content changed

    // The buttons share a row 10 px above the body's bottom edge. OK sits at the right, and Cancel
    // sits 10 px left of OK, or at the right if OK is hidden.
    const int rowTop = top + bodyHeight - juce::jmax (okButton.getHeight(), cancelButton.getHeight()) - 10;
    const int right = left + bodyWidth - 10;

    if (okButton.isVisible())
        okButton.setTopLeftPosition (right - okButton.getWidth(), rowTop);

    if (cancelButton.isVisible())
    {
        const int cancelRight = okButton.isVisible() ? okButton.getX() - 10 : right;
        cancelButton.setTopLeftPosition (cancelRight - cancelButton.getWidth(), rowTop);
    }

    // Rebuilt on every layout because the shadow's size follows the body's size.
    makeShadow();
}

void Modal::makeShadow()
{
    const auto s = shadowScale;
    // The 30 px margins leave room for the blur. At scale 2, a 400 x 200 body gives a 920 x 520
    // image blurred with radius 18.
    shadow = juce::Image (juce::Image::ARGB, juce::roundToInt ((float) (bodyWidth + 60) * s),
                          juce::roundToInt ((float) (bodyHeight + 60) * s), true);
    {
        juce::Graphics g (shadow);
        if (s != 1.0f)
            g.addTransform (juce::AffineTransform::scale (s));
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (30.0f, 30.0f, (float) bodyWidth, (float) bodyHeight, 3.0f);
    }
    stackBlur (shadow, juce::roundToInt (9.0f * s));
}

void Modal::timerCallback()
{
    if (snapshot.isNull())
    {
        // With no picture yet, the first tick only captures the window, so the fade starts on the
        // next tick.
        takePicture (windowPicture (*this));
        repaint();
        return;
    }

    if (fade < 1.0f)
    {
        fade += 0.1f;

        if (blurStep <= lastBlurStep)
        {
            if (snapshot.isValid())
            {
                // As far in logical pixels whatever the picture's resolution.
                blurred = snapshot.createCopy();
                // Each step blurs a fresh copy of the snapshot, not the last result, so radii
                // never add up. Radius 40 at pictureScale 2 becomes 80 before the clamp.
                stackBlur (blurred, juce::jmin (StackBlurTables::maxRadius, juce::roundToInt ((float) blurRadii[blurStep] * pictureScale)));
            }

            ++blurStep;
        }

        repaint();
    }
    else
    {
        stopTimer();
        repaint();
    }
}

void Modal::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    // The fade darkens the picture and the black wash together. The shadow then uses its own fixed
    // 0.6 opacity.
    if (fade < 1.0f)
        g.setOpacity (fade);

    if (blurred.isValid())
        g.drawImage (blurred, 0, 0, w, h, 0, 0, blurred.getWidth(), blurred.getHeight());

    g.fillAll (juce::Colour (0x4c000000u));

    // The shadow is made at the physical pixels it is drawn on: once more when a paint has
    // more of them than it was made for (a window on a screen at 200 %), never per paint.
    const auto physical = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (std::abs (physical - shadowScale) > 0.01f)
    {
        shadowScale = physical;
        makeShadow();
    }

    if (shadow.isValid())
    {
        g.setOpacity (0.6f);

        // At scale 1 the image is drawn as it is. Otherwise it is shrunk by 1 / shadowScale and
        // placed by its logical size. In both cases it sits 5 px below centre.
        if (shadowScale == 1.0f)
            g.drawImageTransformed (shadow, juce::AffineTransform::translation ((float) (w - shadow.getWidth()) / 2.0f,
                                                                                (float) (h - shadow.getHeight()) / 2.0f + 5.0f));
        else
            g.drawImageTransformed (shadow, juce::AffineTransform::scale (1.0f / shadowScale)
                                                .translated ((float) (w - (bodyWidth + 60)) / 2.0f,
                                                             (float) (h - (bodyHeight + 60)) / 2.0f + 5.0f));
    }
}

void Modal::mouseUp (const juce::MouseEvent& e)
{
    // Presses on the body or the buttons go to those children, so this only sees clicks on the
    // dark area around them.
    if ((body.flags & modalClickOutsideCloses) != 0 && e.mods.isLeftButtonDown())
        close (modalResultClickedOutside);
}

void Modal::close (int result)
{
    if (onResult)
        onResult (result, this);

    if (body.content != nullptr)
    {
        body.removeChildComponent (body.content);
        body.content = nullptr;
    }

    // Cleared after the call, so each callback hears at most one result.
    onResult = nullptr;
    setVisible (false);
}
} // namespace qm
