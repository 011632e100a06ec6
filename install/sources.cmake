# The installer's portable logic and its checks, listed once for the Linux
# build and for the Windows cross build.
set(INSTALLER_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/core/VersionTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/Utf8Path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/HostFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/CopyFolderFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/OutsideLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/InstallFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/InstallerApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/IniRegistry.cpp)

set(INSTALLER_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/InstallerTestSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/version_table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/host_folders_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/copy_folder_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/install_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/installer_app_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/ini_registry_test.cpp)
