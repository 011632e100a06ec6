# Include roots are the project's layer boundary: a target sees a header only
# when it links a view that holds it. A view is an INTERFACE target whose one
# include root is a folder of the build tree, build/include/<view>/, that holds
# the headers under the path the code spells them with (PREFIX) as symbolic
# links to the sources: the whole folder DIR, or only the FILES listed.
#
#   cardels_header_view(shared_values PREFIX shared DIR ${PROJECT_SOURCE_DIR}/shared
#                        FILES TCardel.h host/Point3.h)
#   target_link_libraries(cardels_look_core PUBLIC shared_values)
#   // in the core: #include "shared/host/Point3.h" compiles, "shared/host/INode.h" does not
#
# No target puts the project root on its include path.
#
# A view made of FILES records them, spelled as the code spells them, in the
# global property CARDELS_VIEW_HEADERS_<name>, for checks that need the list
# (tests/layers reads the shared_values view's).
function(cardels_header_view name)
  cmake_parse_arguments(V "" "PREFIX;DIR" "FILES;LINKS" ${ARGN})
  if(NOT V_PREFIX OR NOT V_DIR)
    message(FATAL_ERROR "cardels_header_view(${name}): PREFIX and DIR are required")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(dest ${root}/${V_PREFIX})
  # Made anew at every configure, so a header dropped from FILES is gone too.
  file(REMOVE_RECURSE ${root})
  if(V_FILES)
    set(spelled "")
    foreach(f IN LISTS V_FILES)
      list(APPEND spelled ${V_PREFIX}/${f})
      if(NOT EXISTS ${V_DIR}/${f})
        message(FATAL_ERROR "cardels_header_view(${name}): no such header ${V_DIR}/${f}")
      endif()
      get_filename_component(sub ${dest}/${f} DIRECTORY)
      file(MAKE_DIRECTORY ${sub})
      file(CREATE_LINK ${V_DIR}/${f} ${dest}/${f} SYMBOLIC)
    endforeach()
    set_property(GLOBAL PROPERTY CARDELS_VIEW_HEADERS_${name} ${spelled})
  else()
    get_filename_component(parent ${dest} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${V_DIR} ${dest} SYMBOLIC)
  endif()
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${root})
  if(V_LINKS)
    target_link_libraries(${name} INTERFACE ${V_LINKS})
  endif()
endfunction()
