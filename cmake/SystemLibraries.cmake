# Debian's JUCE ships without its bundled zlib, libpng, libjpeg, FLAC and Ogg Vorbis
# sources (juce_core.h forces JUCE_INCLUDE_*_CODE to 0), so every target that compiles
# JUCE's graphics or audio-format modules links the system libraries instead.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUMERANT_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
    zlib libpng libjpeg flac vorbis vorbisenc vorbisfile ogg)

add_library(lumerant_system_libs INTERFACE)
target_link_libraries(lumerant_system_libs INTERFACE PkgConfig::LUMERANT_SYSTEM_LIBS)
