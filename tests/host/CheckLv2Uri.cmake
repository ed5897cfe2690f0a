# cmake -DLV2LS=... -DLV2_BUNDLE=<path of the .lv2 bundle> -DEXPECTED_URI=... -P CheckLv2Uri.cmake
# lilv searches the folders that hold bundles; only the bundle's own folder is given, so
# the bundle must declare the URI by itself.
get_filename_component(LV2_FOLDER "${LV2_BUNDLE}" DIRECTORY)
set(ENV{LV2_PATH} "${LV2_FOLDER}")
execute_process(COMMAND "${LV2LS}"
    OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE result)
string(STRIP "${listed}" listed)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "lv2ls failed (${result}): ${errors}")
endif()
if(NOT listed STREQUAL EXPECTED_URI)
    message(FATAL_ERROR "lv2ls lists '${listed}' in ${LV2_FOLDER}, expected exactly '${EXPECTED_URI}'")
endif()
message(STATUS "${LV2_FOLDER}: ${listed}")
