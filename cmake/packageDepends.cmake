# Run by CPack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS):
# adds to the Depends line what dpkg-shlibdeps finds the staged binaries link.
#
# CPack's own CPACK_DEBIAN_PACKAGE_SHLIBDEPS would do this, but it also writes
# a postinst and a postrm that call ldconfig for any library under /usr/lib,
# the program's private folder /usr/lib/sonavel included, which no linker
# search reaches; a package holding its own library must not call ldconfig
# for it (Debian policy 8.1.1), and lintian rejects the calls.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

find_program(SHLIBDEPS dpkg-shlibdeps)
if(NOT SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) is needed to find what the package depends on")
endif()

# Every ELF file staged, found by its magic number.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(binaries "")
foreach(path IN LISTS staged)
  if(NOT IS_SYMLINK "${path}")
    file(READ "${path}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND binaries "${path}")
    endif()
  endif()
endforeach()
if(NOT binaries)
  message(FATAL_ERROR "no binary among the staged files in ${CPACK_TEMPORARY_DIRECTORY}")
endif()

# dpkg-shlibdeps reads debian/control from where it runs; an empty one will
# do, kept out of the staged tree.
set(scratch "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${scratch}")
file(WRITE "${scratch}/debian/control" "")
execute_process(COMMAND ${SHLIBDEPS} -O ${binaries}
  WORKING_DIRECTORY "${scratch}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE found
  ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${scratch}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed:\n${errors}")
endif()
if(NOT found MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependency:\n${found}${errors}")
endif()

if(CPACK_DEBIAN_PACKAGE_DEPENDS)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
