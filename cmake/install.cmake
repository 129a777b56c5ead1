# Install rules: the three libraries, their public headers, the tools, a CMake
# package (find_package(zelrun) / find_package(rptframe)) and pkg-config files.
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

set(ZEL_INSTALL_INCLUDE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${ZEL_INCLUDE_SUBDIR}>)
foreach(lib zelplatform zelrun rptframe)
  if(TARGET ${lib})
    target_include_directories(${lib} INTERFACE ${ZEL_INSTALL_INCLUDE})
    target_compile_features(${lib} INTERFACE cxx_std_20)
  endif()
endforeach()

# Install RPATH: the tools find the libraries in ../lib wherever the prefix is.
set_target_properties(zelplatform zelrun PROPERTIES INSTALL_RPATH "$ORIGIN")
set(ZEL_TOOL_TARGETS)
foreach(tool_dir ${TOOL_DIRS})
  get_filename_component(tool ${tool_dir} NAME)
  if(TARGET ${tool}_tool)
    list(APPEND ZEL_TOOL_TARGETS ${tool}_tool)
    set_target_properties(${tool}_tool PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  endif()
endforeach()

# zelrun's package holds the platform layer and the interpreter; rptframe's
# package adds the report framework and finds zelrun's.
install(TARGETS zelplatform zelrun EXPORT zelrunTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT zelrunTargets NAMESPACE zel:: DESTINATION ${ZEL_CMAKE_DIR}/zelrun)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/zelrunConfig.cmake.in
  ${CMAKE_BINARY_DIR}/cmake/zelrunConfig.cmake INSTALL_DESTINATION ${ZEL_CMAKE_DIR}/zelrun)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/zelrunConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/cmake/zelrunConfig.cmake
              ${CMAKE_BINARY_DIR}/cmake/zelrunConfigVersion.cmake
        DESTINATION ${ZEL_CMAKE_DIR}/zelrun)

if(TARGET rptframe)
  set_target_properties(rptframe PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS rptframe EXPORT rptframeTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT rptframeTargets NAMESPACE zel:: DESTINATION ${ZEL_CMAKE_DIR}/rptframe)
  configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/rptframeConfig.cmake.in
    ${CMAKE_BINARY_DIR}/cmake/rptframeConfig.cmake INSTALL_DESTINATION ${ZEL_CMAKE_DIR}/rptframe)
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/rptframeConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${CMAKE_BINARY_DIR}/cmake/rptframeConfig.cmake
                ${CMAKE_BINARY_DIR}/cmake/rptframeConfigVersion.cmake
          DESTINATION ${ZEL_CMAKE_DIR}/rptframe)
endif()

install(TARGETS ${ZEL_TOOL_TARGETS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# pkg-config: zelrun (the interpreter and the platform layer) and rptframe.
# The .pc files lie in LIBDIR/pkgconfig: the prefix is as many folders up.
string(REGEX REPLACE "[^/]+" ".." ZEL_PC_UP "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
foreach(pc zelrun rptframe)
  if(pc STREQUAL "zelrun" OR TARGET rptframe)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/${pc}.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/${pc}.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endif()
endforeach()
