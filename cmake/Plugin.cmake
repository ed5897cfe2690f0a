# The plug-in. juce_add_plugin makes the static library "LumerantDelay" that holds all
# shared code (processor, engine, editor, kit and JUCE's modules); the VST3, LV2 and
# Standalone targets wrap it, and the tools, tests and benchmarks link it too.
set(LUMERANT_LV2_URI "https://quillmoor.com/plugins/lumerantDelay")

juce_add_plugin(LumerantDelay
    PRODUCT_NAME "lumerantDelay"
    COMPANY_NAME "quillmoor"
    COMPANY_WEBSITE "https://quillmoor.com"
    BUNDLE_ID "com.quillmoor.lumerantDelay"
    PLUGIN_MANUFACTURER_CODE Qmor
    PLUGIN_CODE LmDl
    FORMATS VST3 LV2 Standalone
    LV2URI "${LUMERANT_LV2_URI}"
    VST3_CATEGORIES Fx Delay
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

# JUCE 7.0.5's LV2 helper writes the scale points normalised while the ranges are plain, files
# the plug-in as a plain lv2:Plugin with an empty author mbox and no licence: corrected in
# dsp.ttl after the helper has written it (see the awk script).
add_custom_command(TARGET LumerantDelay_LV2 POST_BUILD
    COMMAND sh -c "awk -v minor=$2 -v micro=$3 -f \"$0\" \"$1/dsp.ttl\" > \"$1/dsp.ttl.tmp\" && mv \"$1/dsp.ttl.tmp\" \"$1/dsp.ttl\""
            "${CMAKE_CURRENT_SOURCE_DIR}/cmake/Lv2Metadata.awk"
            "${CMAKE_CURRENT_BINARY_DIR}/LumerantDelay_artefacts/$<CONFIG>/LV2/lumerantDelay.lv2"
            "${PROJECT_VERSION_MINOR}" "${PROJECT_VERSION_PATCH}"
    VERBATIM)
# Post-build steps run when the bundle links; an edited script relinks it.
set_property(TARGET LumerantDelay_LV2 APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/cmake/Lv2Metadata.awk")

# Sources are picked up by folder so that a new file needs no CMake edit.
file(GLOB_RECURSE LUMERANT_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/source/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/source/*.h")
# An entry point that defines a format's exported symbols goes into its own module only.
list(FILTER LUMERANT_SOURCES EXCLUDE REGEX "/source/[^/]+/entry/")
target_sources(LumerantDelay PRIVATE ${LUMERANT_SOURCES})
target_include_directories(LumerantDelay PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/source")

# Our own sources get the warning set; JUCE's module sources keep their own.
list(FILTER LUMERANT_SOURCES INCLUDE REGEX "\\.cpp$")
set_source_files_properties(${LUMERANT_SOURCES} PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra")

target_compile_definitions(LumerantDelay
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
        # Debian's juce_CheckSettingMacros.h replaces the LV2 URI by the bare plug-in
        # name unless it is defined on the command line; no LV2 host would load that.
        "JucePlugin_LV2URI=\"${LUMERANT_LV2_URI}\""
        LUMERANT_VERSION_STRING="${PROJECT_VERSION}")

# JUCE's modules carry their sources as usage requirements: linked publicly, every format
# wrapper, tool and test would compile all of JUCE again. Linked privately, they are compiled
# once into this library; JUCE re-exports the include folders to its own wrappers, and
# lumerant_link_shared_code() below does the same for ours.
target_link_libraries(LumerantDelay
    PRIVATE
        lumerant_fp_strict
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_gui_extra
    PUBLIC
        lumerant_system_libs
        juce::juce_recommended_config_flags)

# Bundles and the app, for packagers: cmake --install build --prefix /usr
# On Linux the bundles are plain folders, where JUCE puts them:
set(LUMERANT_VST3_BUNDLE "${CMAKE_CURRENT_BINARY_DIR}/LumerantDelay_artefacts/$<CONFIG>/VST3/lumerantDelay.vst3")
set(LUMERANT_LV2_BUNDLE "${CMAKE_CURRENT_BINARY_DIR}/LumerantDelay_artefacts/$<CONFIG>/LV2/lumerantDelay.lv2")
# lib/vst3 and lib/lv2 are where hosts look, not the multiarch library folder that
# GNUInstallDirs gives for the /usr prefix on Debian.
include(GNUInstallDirs)
install(DIRECTORY "${LUMERANT_VST3_BUNDLE}" DESTINATION lib/vst3)
install(DIRECTORY "${LUMERANT_LV2_BUNDLE}" DESTINATION lib/lv2)
# The app's own application object (settings written durably, quit signals, the input mute
# per device kind) replaces JUCE's default one; JUCE's wrapper still supplies main().
target_sources(LumerantDelay_Standalone PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/source/standalone/entry/AppEntry.cpp")
target_compile_definitions(LumerantDelay_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)

install(TARGETS LumerantDelay_Standalone RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# Tools, tests and benchmarks link the shared code the way JUCE's own format wrappers do:
# the library, plus its private include folders and definitions, so every file sees JUCE's
# headers configured exactly as the library was compiled.
function(lumerant_link_shared_code target)
    target_link_libraries(${target} PRIVATE LumerantDelay lumerant_fp_strict)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:LumerantDelay,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:LumerantDelay,COMPILE_DEFINITIONS>)
endfunction()

# The standalone app offers JACK as a device type. Only JUCE's device module needs to know,
# so only that one source is built with it; JUCE loads libjack at run time (dlopen), and the
# app still starts where JACK is not installed.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp"
    TARGET_DIRECTORY LumerantDelay
    PROPERTIES COMPILE_DEFINITIONS JUCE_JACK=1)
