# Adds every direct subfolder of the current source folder that has a CMakeLists.txt, so a
# new tool, test program or benchmark needs no edit of its parent.
function(lumerant_add_subfolders)
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
    foreach(dir ${entries})
        if(IS_DIRECTORY "${dir}" AND EXISTS "${dir}/CMakeLists.txt")
            add_subdirectory("${dir}")
        endif()
    endforeach()
endfunction()
