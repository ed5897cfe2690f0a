# The Debian package: from the build folder, `cpack -G DEB` writes
# lumerant-delay_<version>_amd64.deb with the bundles, the app, lumerant-render, the man
# page, the desktop entry and icon, and the copyright and changelog Debian asks for.
# Depends are worked out by dpkg-shlibdeps from the binaries themselves.
set(LUMERANT_PACKAGING "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
set(LUMERANT_PACKAGE_MAINTAINER "quillmoor <packages@quillmoor.com>"
    CACHE STRING "Maintainer field of the Debian package: name <email>")

# The standalone app in desktop menus.
install(FILES "${LUMERANT_PACKAGING}/lumerant-delay.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/resources/desktop/lumerant-delay.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")

# Debian keeps documentation compressed, and gzip -n leaves the time out so the bytes
# depend on the text alone.
set(LUMERANT_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/lumerant-delay")
configure_file("${LUMERANT_PACKAGING}/changelog.in" "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog" @ONLY)
set(LUMERANT_COMPRESSED_DOCS)
foreach(doc "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog" "${LUMERANT_PACKAGING}/lumerantDelay.1"
            "${CMAKE_CURRENT_SOURCE_DIR}/tools/render/lumerant-render.1")
    if(EXISTS "${doc}")
        get_filename_component(name "${doc}" NAME)
        set(gz "${CMAKE_CURRENT_BINARY_DIR}/packaging/${name}.gz")
        add_custom_command(OUTPUT "${gz}"
            COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" "${doc}" "${gz}"
            DEPENDS "${doc}" VERBATIM)
        list(APPEND LUMERANT_COMPRESSED_DOCS "${gz}")
    endif()
endforeach()
add_custom_target(lumerant_package_docs ALL DEPENDS ${LUMERANT_COMPRESSED_DOCS})
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz" "${LUMERANT_PACKAGING}/copyright"
        DESTINATION "${LUMERANT_DOC_DIR}")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/packaging/lumerantDelay.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tools/render/lumerant-render.1")
    install(FILES "${CMAKE_CURRENT_BINARY_DIR}/packaging/lumerant-render.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()

# Runs after the rules above and those of the tools folder, as Debian's dh_strip and
# dh_compress would: install/strip and CPack strip only what install(TARGETS) installs and
# leave the compiler's .comment in, so every binary is stripped here; a man page another
# rule installed uncompressed is compressed (lintian counts that as an error).
set(STRIP "${CMAKE_STRIP}")
string(CONFIGURE [[
    set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(GLOB plain_pages "${root}/@CMAKE_INSTALL_MANDIR@/man*/*.[1-9]")
    foreach(page ${plain_pages})
        execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE binaries "${root}/lib/vst3/lumerantDelay.vst3/*.so" "${root}/lib/lv2/lumerantDelay.lv2/*.so")
        list(APPEND binaries "${root}/@CMAKE_INSTALL_BINDIR@/lumerantDelay" "${root}/@CMAKE_INSTALL_BINDIR@/lumerant-render")
        foreach(binary ${binaries})
            execute_process(COMMAND "@STRIP@" --strip-unneeded --remove-section=.comment --remove-section=.note "${binary}"
                            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
]] LUMERANT_FINISH_INSTALL @ONLY)
install(CODE "${LUMERANT_FINISH_INSTALL}")

set(CPACK_PACKAGE_NAME "lumerant-delay")
set(CPACK_PACKAGE_VENDOR "quillmoor")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${LUMERANT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tempo-synced stereo delay (VST3, LV2, standalone)")
set(CPACK_PACKAGE_DESCRIPTION "Lumerant Delay is a tempo-synced stereo delay: echoes from 1/8 down to
1/128 of a bar, straight, dotted or triplet, with a feedback loop that can
run past unity under its own limiter, a buffer lock that freezes a slice of
the line, a resonant filter inside or after the loop, and two LFOs that
sweep the cutoff and move the echoes across the stereo field.
.
This package holds the VST3 and LV2 plug-ins, the standalone app (JACK or
ALSA) and lumerant-render, which plays audio files through the effect from
the command line.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillmoor.com")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Debian's control field has no licence; the copyright file carries it (GPL-3.0-or-later).
include(CPack)
