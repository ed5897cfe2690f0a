# cmake -DLV2LS=... -DLV2_BUNDLE=<path of the .lv2 bundle> "-DEXPECTED_URIS=uri uri..." -P CheckLv2Uri.cmake
# lilv searches the folders that hold bundles; only the bundle's own folder is given, so
# the bundle must declare its URIs by itself.
get_filename_component(LV2_FOLDER "${LV2_BUNDLE}" DIRECTORY)
set(ENV{LV2_PATH} "${LV2_FOLDER}")
execute_process(COMMAND "${LV2LS}"
    OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "lv2ls failed (${result}): ${errors}")
endif()

string(STRIP "${listed}" listed)
string(REPLACE "\n" ";" listed "${listed}")
list(SORT listed)
separate_arguments(expected UNIX_COMMAND "${EXPECTED_URIS}")
list(SORT expected)

if(NOT listed STREQUAL expected)
    message(FATAL_ERROR "lv2ls lists '${listed}' in ${LV2_FOLDER}, expected exactly '${expected}'")
endif()
message(STATUS "${LV2_FOLDER}: ${listed}")
