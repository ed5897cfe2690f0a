# lumerant-render --editor-snapshot at the three sizes, with DISPLAY unset: each PNG must
# have the window's size. A scale the window never takes is refused and writes nothing.
file(MAKE_DIRECTORY "${OUT}")

foreach(case "0.5;500;450" "0.666;666;599" "1;1000;900")
    list(GET case 0 scale)
    list(GET case 1 width)
    list(GET case 2 height)
    set(png "${OUT}/snapshot-${scale}.png")
    file(REMOVE "${png}")
    execute_process(COMMAND "${RENDER}" --quiet --preset "Squirp Gun" --set pan_lfo_sync=1
                            --editor-snapshot "${png}" --scale ${scale}
                    RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "scale ${scale}: exit ${status}: ${errors}")
    endif()

    # PNG: 8-byte signature, IHDR length and tag, then width and height as big-endian words.
    file(READ "${png}" header OFFSET 0 LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 widthHex)
    string(SUBSTRING "${header}" 40 8 heightHex)
    math(EXPR w "0x${widthHex}")
    math(EXPR h "0x${heightHex}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL width OR NOT h EQUAL height)
        message(FATAL_ERROR "scale ${scale}: ${png} is ${w} x ${h} (${signature}), expected ${width} x ${height}")
    endif()
endforeach()

set(png "${OUT}/snapshot-bad.png")
file(REMOVE "${png}")
execute_process(COMMAND "${RENDER}" --editor-snapshot "${png}" --scale 0.8 RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 2 OR EXISTS "${png}")
    message(FATAL_ERROR "--scale 0.8 gave exit ${status} and must write nothing")
endif()
