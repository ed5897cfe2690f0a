# The control-port LV2 plug-in: a second plug-in in the LV2 bundle, without an editor,
# whose parameters are control ports (JUCE's LV2 wrapper offers them only as patch
# properties, which generic hosts cannot drive). Its module exports lv2_descriptor alone,
# so the JUCE copies of two modules in one host process never bind to each other.
add_library(lumerantDelay_controls MODULE
    "${CMAKE_CURRENT_SOURCE_DIR}/source/lv2controls/entry/ControlsEntry.cpp")
lumerant_link_shared_code(lumerantDelay_controls)
target_link_libraries(lumerantDelay_controls PRIVATE lumerant_warnings)
set(LUMERANT_LV2_CONTROLS_EXPORTS "${CMAKE_CURRENT_SOURCE_DIR}/source/lv2controls/entry/exports.map")
target_link_options(lumerantDelay_controls PRIVATE "-Wl,--version-script=${LUMERANT_LV2_CONTROLS_EXPORTS}")
# Every symbol resolved at link time, except in a sanitizer tree, where the sanitizer
# runtime's calls resolve in the host program that loads the module.
if(NOT LUMERANT_SANITIZE)
    target_link_options(lumerantDelay_controls PRIVATE "-Wl,--no-undefined")
endif()
set_target_properties(lumerantDelay_controls PROPERTIES
    PREFIX ""
    OUTPUT_NAME lumerantDelay_controls
    LIBRARY_OUTPUT_DIRECTORY "${LUMERANT_LV2_BUNDLE}"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${LUMERANT_LV2_CONTROLS_EXPORTS}")
# JUCE's LV2 wrapper and this module share the bundle folder; JUCE's own target makes it.
add_dependencies(lumerantDelay_controls LumerantDelay_LV2)

# Writes controls.ttl and controls-presets.ttl and appends the entries to manifest.ttl.
# It always runs: JUCE's post-build step rewrites manifest.ttl whenever its bundle relinks,
# and the generator leaves files whose text is unchanged untouched.
add_custom_target(lumerant_lv2_controls ALL
    COMMAND lumerant_lv2ttl "${LUMERANT_LV2_BUNDLE}"
    COMMENT "Describing the control-port LV2 plug-in in the LV2 bundle"
    VERBATIM)
add_dependencies(lumerant_lv2_controls lumerantDelay_controls lumerant_lv2ttl LumerantDelay_LV2)
