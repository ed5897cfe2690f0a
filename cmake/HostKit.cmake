# A small host: JUCE's modules with VST3 and LV2 hosting switched on, for the programs
# that load the built bundles as a DAW would (host-level tests, the peer benchmark).
# It is a separate library from the plug-in's so the plug-in itself carries no hosting code.
# HostedPlugin is the loading and processing helper that the tests and the peer benchmark share.
add_library(lumerant_host_kit STATIC
    "${CMAKE_CURRENT_SOURCE_DIR}/tests/host/HostKit.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/tests/host/HostedPlugin.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/tests/host/HostedPlugin.h")
target_link_libraries(lumerant_host_kit
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_recommended_config_flags
    PUBLIC
        lumerant_system_libs)
target_compile_definitions(lumerant_host_kit
    PUBLIC
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_STANDALONE_APPLICATION=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_MODULE_AVAILABLE_juce_audio_utils=1
        JUCE_MODULE_AVAILABLE_juce_audio_processors=1
        JUCE_MODULE_AVAILABLE_juce_audio_devices=1
        JUCE_MODULE_AVAILABLE_juce_audio_formats=1
        JUCE_MODULE_AVAILABLE_juce_audio_basics=1
        JUCE_MODULE_AVAILABLE_juce_gui_extra=1
        JUCE_MODULE_AVAILABLE_juce_gui_basics=1
        JUCE_MODULE_AVAILABLE_juce_graphics=1
        JUCE_MODULE_AVAILABLE_juce_events=1
        JUCE_MODULE_AVAILABLE_juce_data_structures=1
        JUCE_MODULE_AVAILABLE_juce_core=1)
target_include_directories(lumerant_host_kit PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/tests/host")

# JUCE's modules are linked privately (their sources must be compiled once); programs
# that use the kit get the module headers through this.
function(lumerant_link_host_kit target)
    target_link_libraries(${target} PRIVATE lumerant_host_kit)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:lumerant_host_kit,INCLUDE_DIRECTORIES>)
endfunction()

# Our own helper gets the warning set; JUCE's module sources keep their own.
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/tests/host/HostedPlugin.cpp"
    PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra")

# In a sanitizer tree the plug-in bundles call into the sanitizer runtime, which clang links
# into executables only: the calls resolve when a host program built in the same tree loads
# the bundle. JUCE links plug-ins with --no-undefined; a later -z undefs lifts it there.
if(LUMERANT_SANITIZE)
    foreach(bundle_target LumerantDelay_VST3 LumerantDelay_LV2)
        if(TARGET ${bundle_target})
            target_link_options(${bundle_target} PRIVATE "-Wl,-z,undefs")
        endif()
    endforeach()
endif()

# JUCE's LV2 host calls through function pointers of other types than the functions it
# reaches (its bundled serd and sord callbacks, the plug-in's lv2ui_descriptor);
# UndefinedBehaviorSanitizer's function check stops on that in every LV2 load. It is the
# host kit's JUCE code, not the plug-in's: the check is left out for the host kit alone.
if(LUMERANT_SANITIZE MATCHES "undefined" AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(lumerant_host_kit PRIVATE -fno-sanitize=function)
endif()
