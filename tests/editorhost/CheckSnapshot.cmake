# lumerant-render --editor-snapshot at the three sizes and at 1, 1.5 and 2 physical pixels per
# pixel, with DISPLAY unset: each PNG must have the window's size times the pixel scale (rounded
# up). A scale or pixel scale the window never takes is refused and writes nothing.
file(MAKE_DIRECTORY "${OUT}")

foreach(case "0.5;1;500;450" "0.666;1;666;599" "1;1;1000;900" "1;2;2000;1800" "0.666;1.5;999;899" "0.5;2;1000;900")
    list(GET case 0 scale)
    list(GET case 1 pixelScale)
    list(GET case 2 width)
    list(GET case 3 height)
    set(png "${OUT}/snapshot-${scale}-at-${pixelScale}.png")
    file(REMOVE "${png}")
    execute_process(COMMAND "${RENDER}" --quiet --preset "Squirp Gun" --set pan_lfo_sync=1
                            --editor-snapshot "${png}" --scale ${scale} --pixel-scale ${pixelScale}
                    RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "scale ${scale} at ${pixelScale}: exit ${status}: ${errors}")
    endif()

    # PNG: 8-byte signature, IHDR length and tag, then width and height as big-endian words.
    file(READ "${png}" header OFFSET 0 LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 widthHex)
    string(SUBSTRING "${header}" 40 8 heightHex)
    math(EXPR w "0x${widthHex}")
    math(EXPR h "0x${heightHex}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL width OR NOT h EQUAL height)
        message(FATAL_ERROR "scale ${scale} at ${pixelScale}: ${png} is ${w} x ${h} (${signature}), expected ${width} x ${height}")
    endif()
endforeach()

foreach(refused "--scale;0.8" "--pixel-scale;3" "--pixel-scale;1.25" "--pixel-scale;0")
    set(png "${OUT}/snapshot-bad.png")
    file(REMOVE "${png}")
    execute_process(COMMAND "${RENDER}" --editor-snapshot "${png}" ${refused} RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 2 OR EXISTS "${png}")
        message(FATAL_ERROR "${refused} gave exit ${status} and must write nothing")
    endif()
endforeach()

# A pixel scale means nothing without a snapshot to paint.
file(REMOVE "${OUT}/snapshot-bad.state")
execute_process(COMMAND "${RENDER}" --pixel-scale 2 --save-state "${OUT}/snapshot-bad.state"
                RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 2 OR EXISTS "${OUT}/snapshot-bad.state")
    message(FATAL_ERROR "--pixel-scale without --editor-snapshot gave exit ${status} and must write nothing")
endif()
