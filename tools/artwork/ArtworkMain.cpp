// Draws every image of the plug-in and its widget kit into resources/ (those the editor can
// draw larger than their pixels a second time at two pixels per design unit, into
// resources/2x/), and a contact sheet of all of them at 1:1 for review. With --check it draws
// them in memory and compares them with the committed files instead, failing if any pixel
// differs.

#include "Pieces.h"

#include "processor/DurableFile.h"
#include "uikit/Fonts.h"
#include "uikit/Palette.h"
#include "uikit/RotateHue.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <map>

using namespace juce;
using namespace artwork;
using namespace qm::UIKit;

namespace
{

// A piece counts as 2x by its path prefix alone. mockEditor and the contact sheet's x3
// enlargements both use this to skip the 2x pieces.
bool isAt2x (const Piece& p) { return p.path.startsWith ("2x/"); }

/** The background with every kit piece placed as the editor places it, to judge the set as a
    whole. Positions are the editor's design units at scale 1, drawn from the 1x pieces. */
Image mockEditor (const std::vector<Piece>& pieces)
{
    // Keyed by file stem: "uikit/light_on.png" becomes "light_on". 1x and 2x pieces share stems,
    // so leaving out the 2x ones stops them overwriting the 1x entries. A renamed piece makes its
    // lookup below go through std::map::operator[], which inserts and returns a null Image instead
    // of failing.
    std::map<String, Image> img;
    for (auto& p : pieces)
        if (! isAt2x (p))
            img[p.path.fromLastOccurrenceOf ("/", false, false).upToLastOccurrenceOf (".png", false, false)] = p.image;

    // juce::Image copies share pixel data, so the copy keeps the hue rotation away from the map's
    // light_on that the other lamps still use.
    auto lightOnGreen = img["light_on"].createCopy();
    qm::UIKit::rotateHue (lightOnGreen, 80.0f);

    // Drawing straight onto the map's image would paint over the shared background piece, so the
    // editor is drawn on a copy.
    auto editor = img["lumerantDelay"].createCopy();
    Graphics g (editor);

    auto square = [] (float cx, float cy, float d) { return Rectangle<float> (cx - d * 0.5f, cy - d * 0.5f, d, d); };
    // Scales the image uniformly to r's width, moves it to r's corner, then turns it about r's
    // centre, so a square piece turns in place. For example, a 370 px cap in a 255 unit square
    // gets s ≈ 0.689.
    auto rotated = [&g] (const Image& image, Rectangle<float> r, float degrees)
    {
        const auto s = r.getWidth() / (float) image.getWidth();
        g.drawImageTransformed (image, AffineTransform::scale (s).translated (r.getX(), r.getY())
                                           .rotated (degreesToRadians (degrees), r.getCentreX(), r.getCentreY()));
    };
    // Places n lamps on an arc from start to end degrees, measured clockwise from straight up. The
    // first lit lamps use on and the rest light_off. jmax (1, n - 1) keeps n = 1 from dividing by
    // zero. With n = 31 from 225 to 495, the lamps fall every 9 degrees. Subtracting 40 × scale
    // moves the 81 px light image so its centre lands on the arc.
    auto lights = [&] (Point<float> c, int n, float start, float end, float radius, float scale, int lit, const Image& on)
    {
        for (int i = 0; i < n; ++i)
        {
            const auto a = degreesToRadians (start + (end - start) * (float) i / (float) jmax (1, n - 1));
            const auto& image = i < lit ? on : img["light_off"];
            g.drawImageTransformed (image, AffineTransform::scale (scale).translated (c.x + std::sin (a) * radius - 40.0f * scale,
                                                                                        c.y - std::cos (a) * radius - 40.0f * scale));
        }
    };
    auto metal = [&] (float cx, float cy, float angle, int n, float start, float end, int lit)
    {
        // 255 unit square; s = 255/370 ≈ 0.689 maps the 370 px pieces. The lamps sit 145 × s ≈
        // 99.9 units out and are drawn at half that scale.
        const auto r = square (cx, cy, 255.0f);
        const auto s = 255.0f / 370.0f;
        g.drawImage (img["knob_metal_base"], r);
        rotated (img["knob_metal_cap"], r, angle);
        rotated (img["knob_metal_indicator"], r, angle);
        lights ({ cx, cy }, n, start, end, 145.0f * s, 0.5f * s, lit, img["light_on"]);
    };
    auto big = [&] (float cx, float cy, float angle, int lit)
    {
        const auto r = square (cx, cy, 345.0f);
        // c = 345/800 maps the 800 px knob pieces. The marker piece is 405 px, so it gets a 405 ×
        // c square about the same centre.
        const auto c = 345.0f / 800.0f;
        g.drawImage (img["knob_big_dark"], r);
        rotated (img["knob_big_marker"], square (cx, cy, 405.0f * c), angle);
        lights ({ cx, cy }, 31, 225.0f, 495.0f, 180.0f * c, c, lit, img["light_on"]);
    };
    auto small = [&] (float cx, float cy, float angle, int lit, bool green)
    {
        const auto r = square (cx, cy, 100.0f);
        const auto s = 100.0f / 361.0f;
        g.drawImage (img["knob_small_dark"], r);
        rotated (img["knob_small_pointer"], r, angle);
        lights ({ cx, cy }, 15, 225.0f, 495.0f, 112.5f * s, s, lit, green ? lightOnGreen : img["light_on"]);
    };
    auto hSwitch = [&] (Rectangle<float> b, bool on)
    {
        // Every piece is scaled by c = height / 95. For a 32 × 21 switch c ≈ 0.221 and each cap is
        // t ≈ 8.12 wide. The 76 px middle is squeezed to ≈ 0.187 across to fill the gap between
        // the caps. When on, the ball sits at the right end; otherwise at the left.
        const auto c = b.getHeight() / 95.0f, t = 39.0f * c - 0.5f, w = b.getWidth();
        auto at = [&] (const Image& i, float x, float y, float sx, float sy)
        { g.drawImageTransformed (i, AffineTransform::scale (sx, sy).translated (b.getX() + x, b.getY() + y)); };
        at (img["switch_h_left"], 0, 0, c, c);
        at (img["switch_h_middle"], t, 0, (w - 2 * t - 7 * c) / 76.0f, c);
        at (img["switch_h_right"], w - t - 7 * c - 0.25f, 0, c, c);
        at (img["switch_ball"], on ? w - 87 * c - 3 * c : -3 * c, 2 * c, c, c);
    };
    auto vMulti = [&] (Rectangle<float> b, float p)
    {
        // p places the ball from 0 at the bottom to 1 at the top. Its y runs from −3c at p = 1
        // down to −3c + h − 83c at p = 0.
        const auto c = b.getWidth() / 95.0f, t = 39.0f * c - 0.5f, h = b.getHeight();
        auto at = [&] (const Image& i, float x, float y, float sx, float sy)
        { g.drawImageTransformed (i, AffineTransform::scale (sx, sy).translated (b.getX() + x, b.getY() + y)); };
        at (img["switch_v_top"], 0, 0, c, c);
        at (img["switch_v_middle"], 0, std::floor (t), c, (h - std::ceil (2 * t) - 7 * c) / 76.0f);
        at (img["switch_v_bottom"], 0, std::floor (h - t - 7 * c) - 1, c, c);
        at (img["switch_ball"], 4 * c, -3 * c + (1 - p) * (h - 76 * c - 7 * c), c, c);
    };

    // Demo settings: centre, angle in degrees, lamp count, arc start and end, and how many lamps
    // are lit.
    metal (224, 186, 60, 5, 210, 450, 3);
    metal (837, 188, 200, 45, 225, 495, 30);
    vMulti ({ 504, 70.5f, 50, 135 }, 2.0f / 3.0f);
    // The whole delay_type image is squeezed into 185 × 58, then its second 58 px band is drawn
    // over it at 1:1.
    g.drawImage (img["delay_type"], { 465, 236, 185, 58 }, RectanglePlacement::stretchToFit, false);
    {
        const auto strip = img["delay_type"].getClippedImage ({ 0, 58, 185, 58 });
        g.drawImage (strip, Rectangle<float> (465, 236, 185, 58));
    }
    hSwitch ({ 714, 57, 32, 21 }, true);
    // The lit limiter image is hue-rotated by the same 80 degrees as the green knob lamps and
    // drawn over the unlit one.
    auto limiter = img["limiter_on"].createCopy();
    qm::UIKit::rotateHue (limiter, 80.0f);
    g.drawImage (img["limiter_off"], { 732, 49, 35, 35 });
    g.drawImage (limiter, { 732, 49, 35, 35 });

    // 13 equal cells across 909 units, about 69.9 each, each holding a 66 unit button. The fifth
    // button shows as selected, the eighth as pressed, and all others as normal.
    const auto cell = 909.0f / 13.0f;
    for (int i = 0; i < 13; ++i)
        g.drawImage (img[i == 4 ? "buffer_lock_selected" : i == 7 ? "buffer_lock_pressed" : "buffer_lock_normal"], { 49 + i * cell, 375, 66, 66 });

    big (152, 653, 300, 16);
    big (587, 639, 420, 24);
    small (364, 584, 300, 8, false);
    small (364, 695, 420, 11, true);
    small (738, 574, 330, 5, false);
    small (886, 584, 360, 7, false);
    small (886, 695, 250, 4, true);
    hSwitch ({ 322, 516, 32, 21 }, false);
    hSwitch ({ 848, 516, 32, 21 }, true);
    hSwitch ({ 709, 734, 32, 21 }, false);
    vMulti ({ 705, 633, 37, 93 }, 1.0f / 3.0f);

    for (auto x : { 410.0f, 934.0f })
    {
        g.setColour (Colour (0xff222222));
        g.fillRoundedRectangle (x + 1, 569, 26, 26, 2);
        g.setColour (Colours::white);
        g.drawRoundedRectangle (x + 0.5f, 568.5f, 27, 27, 2, 1.5f);
        Path wave;
        // One sine period per tile: 23 points over 22 units, swinging 10 units either side of y =
        // 582.
        for (int i = 0; i <= 22; ++i)
        {
            const auto px = x + 3 + (float) i;
            const auto py = 582.0f - 10.0f * std::sin ((float) i / 22.0f * MathConstants<float>::twoPi);
            if (i == 0) wave.startNewSubPath (px, py); else wave.lineTo (px, py);
        }
        g.strokePath (wave, PathStrokeType (1.5f));
    }

    // Mix fader at 60 %.
    {
        const auto& th = img["slider_thumb"];
        // e = 50/53 ≈ 0.943 fits the 53 px thumb to the 50 unit fader height, and f ≈ 39.2 is half
        // the scaled thumb width. The caps and track therefore end where the thumb's centre can
        // reach. At 60 % the thumb's left edge is x0 + int ((301 − 78.3) × 0.6) = 31 + 133.
        const auto e = 50.0f / 53.0f, w = 301.0f, x0 = 31.0f, y0 = 798.0f;
        const auto f = 83.0f * e * 0.5f;
        // (50 − 16e) / 2 centres the 16e high track in the 50 unit fader height: ≈ 17.45.
        const auto ly = (float) (50 / 2) - 8.0f * e;
        g.drawImage (img["slider_left"], Rectangle<float> ((float) (int) (x0 + f - 16 * e), y0 + ly, 16 * e, 16 * e));
        g.drawImage (img["slider_right"], Rectangle<float> ((float) (int) (x0 + w - f), y0 + ly, 16 * e, 16 * e));
        const auto tx = (float) (int) (x0 + f);
        g.drawImage (img["slider_track"], Rectangle<float> (tx, y0 + ly, (float) (int) (x0 + w - f) - tx, 16 * e), RectanglePlacement::stretchToFit);
        g.drawImage (th, Rectangle<float> (x0 + (float) (int) ((w - 83 * e) * 0.6f), y0, 83 * e, 50));
    }

    // The options button and the speed legend the editor draws itself.
    g.setColour (Colour (0xff222222));
    g.fillRect (362, 824, 110, 25);
    g.setColour (Palette::lightGrey);
    g.drawRect (362, 824, 110, 25);
    g.setFont (qm::UIKit::Fonts::regular.withHeight (14.0f));
    g.setColour (Colours::white);
    g.drawText ("Options", 362, 824, 110, 25, Justification::centred);
    g.setFont (qm::UIKit::Fonts::bold.withHeight (8.0f));
    g.setColour (Colour (0xff717171));
    g.drawText ("0", 325, 614, 50, 30, Justification::topLeft);
    g.drawText ("20", 396, 614, 50, 30, Justification::topLeft);
    g.drawText ("Hz", 359, 625, 50, 30, Justification::topLeft);
    g.setFont (qm::UIKit::Fonts::semiBold.withHeight (12.0f));
    g.setColour (Palette::lightGrey);
    g.drawText ("Pre", 745, 734, 100, 21, Justification::centredLeft);
    return editor;
}

/** The standalone app's desktop icon: the feedback knob with its lights, cut from the
    mock-up so it follows the artwork, on a rounded tile at the 256 px size desktops scale
    from. */
Image appIcon (const Image& mock)
{
    // The clip is the 250 square centred at (837, 188), where metal places the feedback knob on
    // the 1000 × 900 mock-up.
    const auto knob = mock.getClippedImage ({ 712, 63, 250, 250 });
    auto icon = blank (256, 256, true);
    Graphics g (icon);
    const Rectangle<float> tile (8.0f, 8.0f, 240.0f, 240.0f);
    Path rounded;
    rounded.addRoundedRectangle (tile, 36.0f);
    g.setColour (Colour (0xff1e1f22));
    g.fillPath (rounded);
    g.setColour (Palette::lightGrey.withAlpha (0.5f));
    g.strokePath (rounded, PathStrokeType (2.0f));
    // Only the knob and its ring of lights: the labels around it would be cut off.
    Path ring;
    // The circular clip of 226 sits inside the 240 tile. The 250 px knob is drawn into the tile
    // grown by 6 on each side, a 252 square, so it is enlarged only slightly.
    ring.addEllipse (tile.withSizeKeepingCentre (226.0f, 226.0f));
    g.reduceClipRegion (ring);
    g.drawImage (knob, tile.reduced (-6.0f));
    return icon;
}

/** Every piece at 1:1 on a checkerboard (so transparency shows), captioned, shelf-packed. */
Image contactSheet (const std::vector<Piece>& pieces)
{
    // Starts from every real piece, both 1x and 2x, then adds derived views that go only onto the
    // sheet.
    std::vector<Piece> sheetPieces = pieces;

    // The recoloured lights, as the knobs and the limiter light show them.
    for (auto& p : pieces)
        if (p.path.endsWith ("light_on.png") || p.path.endsWith ("limiter_on.png"))
            for (auto degrees : { 80.0f, -25.0f })
            {
                auto copy = p.image.createCopy();
                qm::UIKit::rotateHue (copy, degrees);
                // The caption is the file name plus the hue, e.g. "light_on.png hue -25".
                sheetPieces.push_back ({ p.path.fromLastOccurrenceOf ("/", false, false) + " hue " + String ((int) degrees), copy });
            }

    // The small pieces enlarged three times, to check their edges.
    for (auto& p : pieces)
        if (! isAt2x (p) && p.image.getWidth() <= 100 && p.image.getHeight() <= 100)
            sheetPieces.push_back ({ p.path.fromLastOccurrenceOf ("/", false, false) + " x3",
                                     p.image.rescaled (p.image.getWidth() * 3, p.image.getHeight() * 3, Graphics::lowResamplingQuality) });

    // Everything in place, at the largest and the smallest window size.
    const auto mock = mockEditor (pieces);
    // Both mock-ups come from the same drawing; the half-size one is resampled rather than drawn
    // again.
    sheetPieces.push_back ({ "editor mock-up 1000 x 900", mock });
    sheetPieces.push_back ({ "editor mock-up at 500 x 450", mock.rescaled (500, 450, Graphics::highResamplingQuality) });

    // Shelf packing: each piece takes a slot of max (width, 230) plus a gap. When the next slot
    // would pass 2100 the row wraps, and y moves down by the tallest image-plus-caption on that
    // shelf. For example, a 1000 wide mock-up at x = 1200 needs 1200 + 1000 + 16 = 2216 > 2100, so
    // it starts a new shelf.
    constexpr int sheetWidth = 2100, gap = 16, caption = 18;
    int x = gap, y = gap, shelf = 0;
    std::vector<Point<int>> positions;

    for (auto& p : sheetPieces)
    {
        const auto w = p.image.getWidth();
        const auto h = p.image.getHeight() + caption;
        if (x + jmax (w, 230) + gap > sheetWidth)
        {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        positions.push_back ({ x, y });
        x += jmax (w, 230) + gap;
        shelf = jmax (shelf, h);
    }

    // The height is known only after packing: the last shelf's top, plus its height, plus a gap.
    auto sheet = blank (sheetWidth, y + shelf + gap, false);
    Graphics g (sheet);
    g.fillAll (Colour (0xff3c3d40));

    for (size_t i = 0; i < sheetPieces.size(); ++i)
    {
        const auto& p = sheetPieces[i];
        const auto pos = positions[i];
        const Rectangle<int> area (pos.x, pos.y, p.image.getWidth(), p.image.getHeight());

        // 8 unit checker squares counted from each piece's own corner. Each square is clipped to
        // the piece's area, so squares at the right and bottom edges don't spill over.
        for (int cy = area.getY(); cy < area.getBottom(); cy += 8)
            for (int cx = area.getX(); cx < area.getRight(); cx += 8)
            {
                g.setColour (((cx - area.getX()) / 8 + (cy - area.getY()) / 8) % 2 == 0 ? Colour (0xff2e2f31) : Colour (0xff37383b));
                g.fillRect (Rectangle<int> (cx, cy, 8, 8).getIntersection (area));
            }

        g.drawImageAt (p.image, pos.x, pos.y);
        g.setColour (Colours::white.withAlpha (0.8f));
        g.setFont (12.0f);
        g.drawText (p.path + "  " + String (p.image.getWidth()) + " x " + String (p.image.getHeight()),
                    pos.x, area.getBottom() + 2, jmax (area.getWidth(), 300), caption - 2, Justification::topLeft, false);
    }

    return sheet;
}

bool samePixels (const Image& a, const Image& b)
{
    // Invalid images count as different. That includes a committed file that fails to decode, as
    // do images that differ in format or size.
    if (! a.isValid() || ! b.isValid() || a.getFormat() != b.getFormat() || a.getBounds() != b.getBounds())
        return false;

    const Image::BitmapData da (a, Image::BitmapData::readOnly);
    const Image::BitmapData db (b, Image::BitmapData::readOnly);
    // Compares width × pixelStride bytes per row rather than the line stride, so any padding at
    // the end of a row is ignored.
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (da.width * da.pixelStride)) != 0)
            return false;

    return true;
}

bool writeFile (const File& file, const MemoryBlock& data)
{
    String reason;
    // On failure the reason filled in by replaceWith is printed with the path, and the caller
    // stops.
    if (DurableFile::replaceWith (file, data.getData(), data.getSize(), &reason))
        return true;
    std::cerr << "cannot write " << file.getFullPathName() << ": " << reason << "\n";
    return false;
}

int run (const StringArray& args)
{
    // --check may appear anywhere. --out and --sheet take the next argument, resolved against the
    // working directory. The i + 1 < size bound ignores a final flag that has no value.
    const auto check = args.contains ("--check");
    File out (LUMERANT_RESOURCE_DIR);
    File sheetFile (LUMERANT_CONTACT_SHEET);

    for (int i = 0; i + 1 < args.size(); ++i)
    {
        if (args[i] == "--out")
            out = File::getCurrentWorkingDirectory().getChildFile (args[i + 1]);
        if (args[i] == "--sheet")
            sheetFile = File::getCurrentWorkingDirectory().getChildFile (args[i + 1]);
    }

    auto pieces = makeKitPieces();
    for (auto& p : makePluginArt())
        pieces.push_back (p);
    // The icon is drawn from the mock-up before the 2x pieces are added. It then goes into pieces,
    // so it is written and checked like any other image.
    pieces.push_back ({ "desktop/lumerant-delay.png", appIcon (mockEditor (pieces)) });
    for (auto& p : makeKitPiecesAt2x())
        pieces.push_back (p);
    for (auto& p : makePluginArtAt2x())
        pieces.push_back (p);

    int failures = 0;

    for (auto& p : pieces)
    {
        const auto png = encodePng (p.image);
        const auto file = out.getChildFile (p.path);

        if (check)
        {
            // Compare decoded pixels: the same drawing through another zlib may pack differently.
            MemoryBlock committed;
            // Compares bytes first and decodes only when they differ. A missing committed file
            // fails loadFileAsData and counts as a difference.
            const auto same = file.loadFileAsData (committed)
                              && (committed == png
                                  || samePixels (ImageFileFormat::loadFrom (committed.getData(), committed.getSize()),
                                                 ImageFileFormat::loadFrom (png.getData(), png.getSize())));
            if (! same)
            {
                std::cerr << "differs: " << file.getFullPathName() << "\n";
                ++failures;
            }
            continue;
        }

        file.getParentDirectory().createDirectory();
        MemoryBlock existing;
        // Writes only when the file can't be read or its bytes changed, so an unchanged file is
        // left untouched. Any write failure ends the run with 1.
        if (! file.loadFileAsData (existing) || existing != png)
            if (! writeFile (file, png))
                return 1;

        std::cout << p.path << "  " << p.image.getWidth() << " x " << p.image.getHeight() << "  " << png.getSize() << " bytes\n";
    }

    // Check mode ends here without writing the sheet or the mock-up. It returns 1 if any image
    // differed.
    if (check)
    {
        std::cout << (failures == 0 ? "all " + String (pieces.size()) + " images match" : String (failures) + " images differ") << "\n";
        return failures == 0 ? 0 : 1;
    }

    const auto sheet = contactSheet (pieces);
    const auto sheetPng = encodePng (sheet);
    sheetFile.getParentDirectory().createDirectory();
    if (! writeFile (sheetFile, sheetPng))
        return 1;
    std::cout << "contact sheet: " << sheetFile.getFullPathName() << "\n";

    // For example, a sheet named art.png gets art_mockup.png beside it. The mock-up is drawn again
    // here rather than taken from contactSheet.
    const auto mockFile = sheetFile.getSiblingFile (sheetFile.getFileNameWithoutExtension() + "_mockup.png");
    const auto mockPng = encodePng (mockEditor (pieces));
    if (! writeFile (mockFile, mockPng))
        return 1;
    std::cout << "editor mock-up: " << mockFile.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Sets up JUCE's GUI side for the whole run, which its font and image drawing depend on.
    ScopedJuceInitialiser_GUI juce;
    StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);
    return run (args);
}
