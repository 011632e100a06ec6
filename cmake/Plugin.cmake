# add_plugin(<name> EXT <dlo|dlu|dlm> SOURCES ...)
# Builds one host plug-in library into the plug-ins folder, named <name>.<ext>,
# exporting only the host's C entry points.
function(add_plugin name)
  cmake_parse_arguments(P "" "EXT" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".${P_EXT}"
    LIBRARY_OUTPUT_DIRECTORY ${CARDELS_PLUGIN_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  # The installation package waits for every plug-in library.
  set_property(GLOBAL APPEND PROPERTY CARDELS_PLUGIN_TARGETS ${name})
endfunction()

# What a plug-in library links to call into the stand-in host's runtime: the
# runtime library itself but none of the host's headers. A plug-in sees the
# host only through the binding (shared_binding).
add_library(plugin_host_runtime INTERFACE)
target_link_libraries(plugin_host_runtime INTERFACE $<LINK_ONLY:host> shared_binding)

# cardels_test(<name> SOURCES ... LIBS ...): one test binary per module, registered with CTest.
function(cardels_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
