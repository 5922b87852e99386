# Installs only the viewer component into a fresh folder of the build tree,
# so that the installed-page test sees exactly what the install rules ship.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -P stage-install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component viewer --prefix "${PREFIX}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installing the viewer into ${PREFIX} failed (${rc})")
endif()
