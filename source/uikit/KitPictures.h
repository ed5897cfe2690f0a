#pragma once

#include "PictureSet.h"

#include "UIKitBinaryData.h"
#include "UIKitBinaryData2x.h"

/** The kit's artwork as PictureSets: the same pictures as KitImages, with the 2x artwork of
    those that the editor can draw larger than their own pixels (resources/2x/uikit). A hue
    turn gives the recoloured picture, as rotateHue gives the recoloured image. */
namespace qm::UIKit::KitPictures
{
#define QM_UIKIT_KIT_PICTURE(function, resource) \
    inline PictureSet function (float hueDegrees = 0.0f) \
    { \
        return { { UIKitBinaryData::resource, UIKitBinaryData::resource##Size }, {}, hueDegrees }; \
    }

#define QM_UIKIT_KIT_PICTURE_2X(function, resource) \
    inline PictureSet function (float hueDegrees = 0.0f) \
    { \
        return { { UIKitBinaryData::resource, UIKitBinaryData::resource##Size }, \
                 { UIKitBinaryData2x::resource, UIKitBinaryData2x::resource##Size }, hueDegrees }; \
    }

QM_UIKIT_KIT_PICTURE (smallPointer, knob_small_pointer_png)
QM_UIKIT_KIT_PICTURE (smallDarkBody, knob_small_dark_png)
QM_UIKIT_KIT_PICTURE (smallLightBody, knob_small_light_png)
QM_UIKIT_KIT_PICTURE (bigDarkBody, knob_big_dark_png)
QM_UIKIT_KIT_PICTURE (bigLightBody, knob_big_light_png)
QM_UIKIT_KIT_PICTURE (bigMarker, knob_big_marker_png)
QM_UIKIT_KIT_PICTURE_2X (metalBase, knob_metal_base_png)
QM_UIKIT_KIT_PICTURE_2X (metalCap, knob_metal_cap_png)
QM_UIKIT_KIT_PICTURE_2X (metalIndicator, knob_metal_indicator_png)
QM_UIKIT_KIT_PICTURE (lightOn, light_on_png)
QM_UIKIT_KIT_PICTURE (lightOff, light_off_png)

QM_UIKIT_KIT_PICTURE_2X (switchTopCap, switch_v_top_png)
QM_UIKIT_KIT_PICTURE_2X (switchVerticalMiddle, switch_v_middle_png)
QM_UIKIT_KIT_PICTURE_2X (switchBottomCap, switch_v_bottom_png)
QM_UIKIT_KIT_PICTURE_2X (switchLeftCap, switch_h_left_png)
QM_UIKIT_KIT_PICTURE_2X (switchHorizontalMiddle, switch_h_middle_png)
QM_UIKIT_KIT_PICTURE_2X (switchRightCap, switch_h_right_png)
QM_UIKIT_KIT_PICTURE_2X (switchBall, switch_ball_png)

QM_UIKIT_KIT_PICTURE_2X (sliderLeftEnd, slider_left_png)
QM_UIKIT_KIT_PICTURE_2X (sliderTrack, slider_track_png)
QM_UIKIT_KIT_PICTURE_2X (sliderRightEnd, slider_right_png)
QM_UIKIT_KIT_PICTURE_2X (sliderThumb, slider_thumb_png)

QM_UIKIT_KIT_PICTURE_2X (bufferLockNormal, buffer_lock_normal_png)
QM_UIKIT_KIT_PICTURE_2X (bufferLockSelected, buffer_lock_selected_png)
QM_UIKIT_KIT_PICTURE_2X (bufferLockPressed, buffer_lock_pressed_png)
QM_UIKIT_KIT_PICTURE_2X (bufferLockSelectedPressed, buffer_lock_selected_pressed_png)

// Drawn at most 0.86 times their size on a screen with two pixels per unit: no 2x artwork.
QM_UIKIT_KIT_PICTURE (limiterOff, limiter_off_png)
QM_UIKIT_KIT_PICTURE (limiterOn, limiter_on_png)

#undef QM_UIKIT_KIT_PICTURE
#undef QM_UIKIT_KIT_PICTURE_2X
} // namespace qm::UIKit::KitPictures
