// Draws every image of the plug-in and its widget kit into resources/, and a contact sheet
// of all of them at 1:1 for review. With --check it draws them in memory and compares them
// with the committed files instead, failing if any pixel differs.

#include "Pieces.h"

#include "uikit/RotateHue.h"

#include <juce_events/juce_events.h>

#include <iostream>

using namespace juce;
using namespace artwork;

namespace
{
/** Every piece at 1:1 on a checkerboard (so transparency shows), captioned, shelf-packed. */
Image contactSheet (const std::vector<Piece>& pieces)
{
    std::vector<Piece> sheetPieces = pieces;

    // The recoloured lights, as the knobs and the limiter light show them.
    for (auto& p : pieces)
        if (p.path.endsWith ("light_on.png") || p.path.endsWith ("limiter_on.png"))
            for (auto degrees : { 80.0f, -25.0f })
            {
                auto copy = p.image.createCopy();
                qm::UIKit::rotateHue (copy, degrees);
                sheetPieces.push_back ({ p.path.fromLastOccurrenceOf ("/", false, false) + " hue " + String ((int) degrees), copy });
            }

    // The background at the smallest window size.
    for (auto& p : pieces)
        if (p.path == "lumerantDelay.png")
            sheetPieces.push_back ({ "lumerantDelay.png at 500 x 450", p.image.rescaled (500, 450, Graphics::highResamplingQuality) });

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

    auto sheet = blank (sheetWidth, y + shelf + gap, false);
    Graphics g (sheet);
    g.fillAll (Colour (0xff3c3d40));

    for (size_t i = 0; i < sheetPieces.size(); ++i)
    {
        const auto& p = sheetPieces[i];
        const auto pos = positions[i];
        const Rectangle<int> area (pos.x, pos.y, p.image.getWidth(), p.image.getHeight());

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
    if (! a.isValid() || ! b.isValid() || a.getFormat() != b.getFormat() || a.getBounds() != b.getBounds())
        return false;

    const Image::BitmapData da (a, Image::BitmapData::readOnly);
    const Image::BitmapData db (b, Image::BitmapData::readOnly);
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (da.width * da.pixelStride)) != 0)
            return false;

    return true;
}

int run (const StringArray& args)
{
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

    int failures = 0;

    for (auto& p : pieces)
    {
        const auto png = encodePng (p.image);
        const auto file = out.getChildFile (p.path);

        if (check)
        {
            // Compare decoded pixels: the same drawing through another zlib may pack differently.
            MemoryBlock committed;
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
        if (! file.loadFileAsData (existing) || existing != png)
            file.replaceWithData (png.getData(), png.getSize());

        std::cout << p.path << "  " << p.image.getWidth() << " x " << p.image.getHeight() << "  " << png.getSize() << " bytes\n";
    }

    if (check)
    {
        std::cout << (failures == 0 ? "all " + String (pieces.size()) + " images match" : String (failures) + " images differ") << "\n";
        return failures == 0 ? 0 : 1;
    }

    const auto sheet = contactSheet (pieces);
    const auto sheetPng = encodePng (sheet);
    sheetFile.getParentDirectory().createDirectory();
    sheetFile.replaceWithData (sheetPng.getData(), sheetPng.getSize());
    std::cout << "contact sheet: " << sheetFile.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    ScopedJuceInitialiser_GUI juce;
    StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);
    return run (args);
}
