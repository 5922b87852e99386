# Install rules and the Debian package, included by the top-level
# CMakeLists.txt once the program and the page are defined. Three components:
#   program  the executable, with the package's copyright, changelog and
#            lintian overrides under share/
#   page     the viewer page that the program's links open
#   manual   kruskal(1)
# `cmake --install build` installs all three; `cpack` in the build folder
# makes one .deb of them.

# ---- Files made for the install ---------------------------------------------
# The manual carries the project's version in its header. It is compressed as
# Debian does (gzip -9n: best compression, no name or time stamp, so the same
# source gives the same bytes), and so is the changelog. The build tree holds
# them where an install puts them, so `man -l build/share/man/man1/kruskal.1`
# reads the build's manual.
set(KRUSKAL_MANUAL ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1/kruskal.1)
set(KRUSKAL_DOC_DIR ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/doc/kruskal)
configure_file(doc/kruskal.1.in ${KRUSKAL_MANUAL} @ONLY)
file(MAKE_DIRECTORY ${KRUSKAL_DOC_DIR})

function(kruskal_gzip out input)
  add_custom_command(OUTPUT ${out}
    COMMAND gzip -9n -c ${input} > ${out}
    DEPENDS ${input}
    COMMENT "Compressing ${out}")
endfunction()
kruskal_gzip(${KRUSKAL_MANUAL}.gz ${KRUSKAL_MANUAL})
kruskal_gzip(${KRUSKAL_DOC_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/doc/changelog)
add_custom_target(kruskal_install_docs ALL
  DEPENDS ${KRUSKAL_MANUAL}.gz ${KRUSKAL_DOC_DIR}/changelog.gz)

# ---- Install rules ----------------------------------------------------------
install(TARGETS kruskal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES doc/copyright ${KRUSKAL_DOC_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kruskal COMPONENT program)
install(FILES doc/lintian-overrides RENAME kruskal
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT program)

# The page keeps its folders (core/, panels/, vendor/, ...), and its tools
# go in tools/ beside it, where the page tells a file:// user to run them.
foreach(file ${VIEWER_PAGE_FILES} ${VIEWER_VENDOR_FILES} ${VIEWER_TOOL_FILES})
  cmake_path(GET file PARENT_PATH folder)
  install(FILES viewer/${file} DESTINATION ${VIEWER_INSTALL_DIR}/${folder} COMPONENT page)
endforeach()

install(FILES ${KRUSKAL_MANUAL}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)

# ---- The Debian package: cpack in the build folder --------------------------
# Its version is the project's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kruskal)
set(CPACK_PACKAGE_CONTACT "kruskal developers <kruskal@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian shows the description as it is written, so its lines stay within
# 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [[
kruskal asks for a vertex count and reads weighted edges until a negative
id, echoing the adjacency lists, then prints a minimum spanning tree (a
forest when the graph is not connected) chosen by Kruskal's method.
Two links open the page that ships with it, which draws the graph and
replays how the tree was chosen.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The library dependencies come from dpkg-shlibdeps (Debian's dpkg-dev, with
# file) where it is there, else the one dependency the program has.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(FILE_COMMAND file)
if(DPKG_SHLIBDEPS AND FILE_COMMAND)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libc6)
endif()
# The page's packaging tool (tools/scorm-package.js) runs under Node.js; the
# program and the page need nothing of it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS nodejs)
include(CPack)
