# Install rules: the libraries (zelcore, zelplatform, zelsqlite, zelpg, zelrun,
# zelboxes, rptframe), their public headers, the tools and the GUI library of the zel
# tool, a CMake package (find_package(zelrun) / find_package(rptframe)) and
# pkg-config files. The libraries loaded on demand (zelsqlite, zelpg, zelboxes, the
# tool's GUI library) are looked for beside libzelcore.so, so all of them go
# into one folder.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZEL_INCLUDE_SUBDIR zel)
set(ZEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake)

# Headers keep their repository paths, so hosts include "zelrun/host/yacc.h"
# exactly as the sources do.
foreach(dir platform zelrun rptframe)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${dir}/
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${ZEL_INCLUDE_SUBDIR}/${dir}
          FILES_MATCHING PATTERN "*.h")
endforeach()
# The rule names are generated from the grammar; rules.h, which the run
# state's headers reach, includes them from its own folder.
install(FILES ${GENERATED_DIR}/rules.inc
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${ZEL_INCLUDE_SUBDIR}/zelrun/parser)

set(ZEL_INSTALL_INCLUDE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${ZEL_INCLUDE_SUBDIR}>)
foreach(lib zelcore zelplatform zelsqlite zelpg zelrun zelboxes rptframe)
  if(TARGET ${lib})
    target_include_directories(${lib} INTERFACE ${ZEL_INSTALL_INCLUDE})
    target_compile_features(${lib} INTERFACE cxx_std_20)
  endif()
endforeach()

# Install RPATH: the libraries find each other beside them, the tools in
# ../lib, wherever the prefix is.
set(ZEL_TOOL_TARGETS)
foreach(tool_dir ${TOOL_DIRS})
  get_filename_component(tool ${tool_dir} NAME)
  if(TARGET ${tool}_tool)
    list(APPEND ZEL_TOOL_TARGETS ${tool}_tool)
    # The build tree has the same layout (CMakeLists.txt): built and installed alike.
    set_target_properties(${tool}_tool PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  endif()
endforeach()

# One CMake package: its libraries exported as zel::NAME, its config file
# (cmake/PACKAGEConfig.cmake.in) and a version file.
function(zel_install_package package)
  set(dir ${ZEL_CMAKE_DIR}/${package})
  set(built ${CMAKE_BINARY_DIR}/cmake/${package})
  set_target_properties(${ARGN} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS ${ARGN} EXPORT ${package}Targets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT ${package}Targets NAMESPACE zel:: DESTINATION ${dir})
  configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/${package}Config.cmake.in
    ${built}/${package}Config.cmake INSTALL_DESTINATION ${dir})
  write_basic_package_version_file(${built}/${package}ConfigVersion.cmake COMPATIBILITY SameMinorVersion)
  install(FILES ${built}/${package}Config.cmake ${built}/${package}ConfigVersion.cmake DESTINATION ${dir})
endfunction()

# zelrun's package holds the platform layer and the interpreter with its
# boxes; rptframe's package adds the report framework and finds zelrun's.
zel_install_package(zelrun zelcore zelplatform zelsqlite zelpg zelrun zelboxes)
if(TARGET rptframe)
  zel_install_package(rptframe rptframe)
endif()

install(TARGETS ${ZEL_TOOL_TARGETS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(ZEL_TOOL_GUI_TARGETS)
  set_target_properties(${ZEL_TOOL_GUI_TARGETS} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS ${ZEL_TOOL_GUI_TARGETS} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

# pkg-config: zelrun (the interpreter and the platform layer) and rptframe.
# The .pc files lie in LIBDIR/pkgconfig: the prefix is as many folders up.
string(REGEX REPLACE "[^/]+" ".." ZEL_PC_UP "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
foreach(pc zelrun rptframe)
  if(pc STREQUAL "zelrun" OR TARGET rptframe)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/${pc}.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/${pc}.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endif()
endforeach()
