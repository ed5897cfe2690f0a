#pragma once

#include <juce_graphics/juce_graphics.h>

#include "UIKitBinaryData.h"

/** The kit's artwork, compiled in beside the fonts (resources/uikit, made by tools/artwork).
    Every call decodes a fresh copy with its own pixels, as each control keeps its own images.
    Marks that turn (pointers, marker, indicator) sit at the top centre of a square image. */
namespace qm::UIKit::KitImages
{
inline juce::Image decode (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

#define QM_UIKIT_KIT_IMAGE(function, resource) \
    inline juce::Image function() { return decode (UIKitBinaryData::resource, UIKitBinaryData::resource##Size); }

// Knobs: 361 x 361 small, 800 x 800 big (405 x 405 marker), 370 x 370 metal; 81 x 81 lights.
QM_UIKIT_KIT_IMAGE (smallPointer, knob_small_pointer_png)
QM_UIKIT_KIT_IMAGE (smallDarkBody, knob_small_dark_png)
QM_UIKIT_KIT_IMAGE (smallLightBody, knob_small_light_png)
QM_UIKIT_KIT_IMAGE (bigDarkBody, knob_big_dark_png)
QM_UIKIT_KIT_IMAGE (bigLightBody, knob_big_light_png)
QM_UIKIT_KIT_IMAGE (bigMarker, knob_big_marker_png)
QM_UIKIT_KIT_IMAGE (metalBase, knob_metal_base_png)
QM_UIKIT_KIT_IMAGE (metalCap, knob_metal_cap_png)
QM_UIKIT_KIT_IMAGE (metalIndicator, knob_metal_indicator_png)
QM_UIKIT_KIT_IMAGE (lightOn, light_on_png)
QM_UIKIT_KIT_IMAGE (lightOff, light_off_png)

// Switch slot: vertical set 95 wide (caps 95 x 39, middle 95 x 76), horizontal set 95 high
// (caps 39 x 95, middle 76 x 95); one 95 x 95 ball for every switch kind.
QM_UIKIT_KIT_IMAGE (switchTopCap, switch_v_top_png)
QM_UIKIT_KIT_IMAGE (switchVerticalMiddle, switch_v_middle_png)
QM_UIKIT_KIT_IMAGE (switchBottomCap, switch_v_bottom_png)
QM_UIKIT_KIT_IMAGE (switchLeftCap, switch_h_left_png)
QM_UIKIT_KIT_IMAGE (switchHorizontalMiddle, switch_h_middle_png)
QM_UIKIT_KIT_IMAGE (switchRightCap, switch_h_right_png)
QM_UIKIT_KIT_IMAGE (switchBall, switch_ball_png)

// Fader: 16 x 16 ends, 188 x 16 track, 83 x 53 thumb.
QM_UIKIT_KIT_IMAGE (sliderLeftEnd, slider_left_png)
QM_UIKIT_KIT_IMAGE (sliderTrack, slider_track_png)
QM_UIKIT_KIT_IMAGE (sliderRightEnd, slider_right_png)
QM_UIKIT_KIT_IMAGE (sliderThumb, slider_thumb_png)

// Feedback buffer lock buttons, 69 x 69 each.
QM_UIKIT_KIT_IMAGE (bufferLockNormal, buffer_lock_normal_png)
QM_UIKIT_KIT_IMAGE (bufferLockSelected, buffer_lock_selected_png)
QM_UIKIT_KIT_IMAGE (bufferLockPressed, buffer_lock_pressed_png)
QM_UIKIT_KIT_IMAGE (bufferLockSelectedPressed, buffer_lock_selected_pressed_png)

// Limiter LED, 81 x 81: dark, and lit (orange, recoloured by the light).
QM_UIKIT_KIT_IMAGE (limiterOff, limiter_off_png)
QM_UIKIT_KIT_IMAGE (limiterOn, limiter_on_png)

#undef QM_UIKIT_KIT_IMAGE
} // namespace qm::UIKit::KitImages
