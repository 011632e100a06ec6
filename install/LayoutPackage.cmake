# Lays out the installation package from the build (cmake -P):
#
#   PKG/readme.txt, PKG/plugcfg/             readme and configuration files
#   PKG/GEN/plugins/                         the plug-in libraries (*.dlo *.dlu *.dlm)
#   PKG/GEN/shaders/include/, shaders/       shader declarations (*.mi) and libraries
#   PKG/<the installer programs>
#
# Inputs: PKG GEN README PLUGIN_DIR SHADER_DIR PLUGCFG_DIR, and PROGRAMS, a
# list of programs joined with "|". Missing input folders give empty package
# folders: the installer copies whatever it finds.
file(REMOVE_RECURSE ${PKG})
set(gen ${PKG}/${GEN})
file(MAKE_DIRECTORY ${PKG}/plugcfg ${gen}/plugins ${gen}/shaders/include ${gen}/shaders/shaders)

file(GLOB plugins LIST_DIRECTORIES false ${PLUGIN_DIR}/*.dlo ${PLUGIN_DIR}/*.dlu ${PLUGIN_DIR}/*.dlm)
# The build keeps the shaders as the package does: declarations in
# SHADER_DIR/include/, libraries in SHADER_DIR/shaders/.
file(GLOB declarations LIST_DIRECTORIES false ${SHADER_DIR}/include/*.mi)
file(GLOB shader_libraries LIST_DIRECTORIES false ${SHADER_DIR}/shaders/*)
file(GLOB configuration LIST_DIRECTORIES false ${PLUGCFG_DIR}/*)
string(REPLACE "|" ";" programs "${PROGRAMS}")

foreach(pair "plugins;${gen}/plugins" "declarations;${gen}/shaders/include"
             "shader_libraries;${gen}/shaders/shaders" "configuration;${PKG}/plugcfg" "programs;${PKG}")
  list(GET pair 0 files)
  list(GET pair 1 destination)
  if(${files})
    file(COPY ${${files}} DESTINATION ${destination})
  endif()
endforeach()
file(COPY ${README} DESTINATION ${PKG})

list(LENGTH plugins count)
message(STATUS "package ${PKG}: ${count} plug-in(s) in ${GEN}")
