#pragma once

// The widget kit's shared look: palette, fonts, look-and-feel, about panel and artwork.
#include "About.h"
#include "Fonts.h"
#include "KitImages.h"
#include "Palette.h"
#include "QMLaF.h"
#include "ResizedImageCache.h"
#include "RotateHue.h"
