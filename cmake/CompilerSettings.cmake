# Warning and floating-point settings for our own sources (not JUCE's module sources).
add_library(lumerant_warnings INTERFACE)
target_compile_options(lumerant_warnings INTERFACE -Wall -Wextra)

# The engine's arithmetic is specified to the bit: no contraction of a*b+c into fused
# multiply-adds and no fast-math, so float and double paths give the specified results.
add_library(lumerant_fp_strict INTERFACE)
target_compile_options(lumerant_fp_strict INTERFACE -ffp-contract=off -fno-fast-math)

# Sanitizer builds are separate build trees configured with LUMERANT_SANITIZE.
set(LUMERANT_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined or thread")
if(LUMERANT_SANITIZE)
    # Every sanitizer finding stops the program, so a test that triggers one fails.
    add_compile_options(-fsanitize=${LUMERANT_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${LUMERANT_SANITIZE})
endif()
