#pragma once

// The widget kit's shared look: palette, fonts, look-and-feel, about panel and artwork;
// and its controls with the factory that builds and attaches them.
#include "About.h"
#include "AimedValueBubble.h"
#include "ButtonWithLabel.h"
#include "Control.h"
#include "Fonts.h"
#include "HorizontalSlider.h"
#include "ImageReduction.h"
#include "KitImages.h"
#include "KitPictures.h"
#include "KnobSlider.h"
#include "Knobs.h"
#include "LeftClickOnly.h"
#include "MultiSwitches.h"
#include "Palette.h"
#include "PictureSet.h"
#include "QMLaF.h"
#include "ResizedImageCache.h"
#include "RotateHue.h"
#include "SharedPicture.h"
#include "Switches.h"
