# Embedded resources, compiled into the shared code by JUCE's resource generator.
#
# BinaryData: the plug-in's four named resources, looked up by name (background artwork,
# delay-type strip, about portrait and credits text). Nothing else may go in here: the
# lookup table lists exactly these, in this order.
#
# UIKitBinaryData: the widget kit's own artwork and its three typefaces. The fonts are taken
# from Debian's fonts-open-sans at build time rather than kept as copies in the repository.
#
# BinaryData2x and UIKitBinaryData2x: the pictures that the editor can draw larger than their
# pixels, drawn again at two pixels per design unit (resources/2x), under the same names. They
# are decoded only when a window shows the editor at more than one physical pixel per pixel.
set(LUMERANT_RESOURCES "${CMAKE_CURRENT_SOURCE_DIR}/resources")

set(LUMERANT_NAMED_RESOURCES
    "${LUMERANT_RESOURCES}/about.png"
    "${LUMERANT_RESOURCES}/about.txt"
    "${LUMERANT_RESOURCES}/delay_type.png"
    "${LUMERANT_RESOURCES}/lumerantDelay.png")

set(LUMERANT_KIT_IMAGE_NAMES
    knob_small_pointer knob_small_dark knob_small_light
    knob_big_dark knob_big_light knob_big_marker
    knob_metal_base knob_metal_cap knob_metal_indicator
    light_on light_off
    switch_v_top switch_v_middle switch_v_bottom
    switch_h_left switch_h_middle switch_h_right
    switch_ball
    slider_left slider_track slider_right slider_thumb
    buffer_lock_normal buffer_lock_selected buffer_lock_pressed buffer_lock_selected_pressed
    limiter_off limiter_on)

set(LUMERANT_KIT_RESOURCES)
foreach(name ${LUMERANT_KIT_IMAGE_NAMES})
    list(APPEND LUMERANT_KIT_RESOURCES "${LUMERANT_RESOURCES}/uikit/${name}.png")
endforeach()

set(LUMERANT_FONT_DIR "/usr/share/fonts/truetype/open-sans" CACHE PATH "Folder holding the Open Sans TrueType files")
foreach(face Regular Semibold Bold)
    set(font "${LUMERANT_FONT_DIR}/OpenSans-${face}.ttf")
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "Missing ${font}: install Debian's fonts-open-sans (scripts/setup.sh)")
    endif()
    list(APPEND LUMERANT_KIT_RESOURCES "${font}")
endforeach()

set(LUMERANT_NAMED_RESOURCES_2X
    "${LUMERANT_RESOURCES}/2x/about.png"
    "${LUMERANT_RESOURCES}/2x/delay_type.png"
    "${LUMERANT_RESOURCES}/2x/lumerantDelay.png")

set(LUMERANT_KIT_RESOURCES_2X)
foreach(name knob_metal_base knob_metal_cap knob_metal_indicator
             switch_v_top switch_v_middle switch_v_bottom switch_h_left switch_h_middle switch_h_right
             switch_ball slider_left slider_track slider_right slider_thumb
             buffer_lock_normal buffer_lock_selected buffer_lock_pressed buffer_lock_selected_pressed)
    list(APPEND LUMERANT_KIT_RESOURCES_2X "${LUMERANT_RESOURCES}/2x/uikit/${name}.png")
endforeach()

juce_add_binary_data(lumerant_named_resources
    NAMESPACE BinaryData
    HEADER_NAME BinaryData.h
    SOURCES ${LUMERANT_NAMED_RESOURCES})

juce_add_binary_data(lumerant_kit_resources
    NAMESPACE UIKitBinaryData
    HEADER_NAME UIKitBinaryData.h
    SOURCES ${LUMERANT_KIT_RESOURCES})

juce_add_binary_data(lumerant_named_resources_2x
    NAMESPACE BinaryData2x
    HEADER_NAME BinaryData2x.h
    SOURCES ${LUMERANT_NAMED_RESOURCES_2X})

juce_add_binary_data(lumerant_kit_resources_2x
    NAMESPACE UIKitBinaryData2x
    HEADER_NAME UIKitBinaryData2x.h
    SOURCES ${LUMERANT_KIT_RESOURCES_2X})

# JUCE's generator step depends only on its list of file names; reconfigure when a resource
# itself changes so the embedded bytes follow.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${LUMERANT_NAMED_RESOURCES} ${LUMERANT_KIT_RESOURCES} ${LUMERANT_NAMED_RESOURCES_2X} ${LUMERANT_KIT_RESOURCES_2X})

target_link_libraries(LumerantDelay PUBLIC lumerant_named_resources lumerant_kit_resources
                                           lumerant_named_resources_2x lumerant_kit_resources_2x)
