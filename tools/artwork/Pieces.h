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

/** The plug-in's named images: background, delay-type strip, about portrait. */
std::vector<Piece> makePluginArt();
} // namespace artwork
