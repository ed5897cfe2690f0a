#pragma once

#include "Toolkit.h"

#include <vector>

namespace artwork
{
/** One generated file: its path below resources/ and its pixels. */
struct Piece
{
    String path;
    Image image;
};

/** The widget kit's images (resources/uikit). */
std::vector<Piece> makeKitPieces();

/** The kit's images that the editor can draw larger than their pixels, drawn again at two
    pixels per design unit (resources/2x/uikit). */
std::vector<Piece> makeKitPiecesAt2x();

/** The plug-in's named images: background, delay-type strip, about portrait. */
std::vector<Piece> makePluginArt();

/** The same three at two pixels per design unit (resources/2x). */
std::vector<Piece> makePluginArtAt2x();
} // namespace artwork
