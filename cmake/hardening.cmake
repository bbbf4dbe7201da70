# The build that makes the package takes Debian's hardening flags from
# dpkg-buildflags, as a Debian package's own build would: the stack
# protector, FORTIFY, full RELRO with immediate binding (BIND_NOW, asked for
# by hardening=+all) and position-independent executables. dpkg-buildflags'
# optimisation and debug flags are left out, so the build type alone decides
# those.
#
# Off by default for the unoptimised Debug builds, which FORTIFY needs
# optimisation for, and so for the sanitizer builds, whose interceptors
# FORTIFY's checked functions would bypass.
include(CheckPIESupported)

if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(hardeningByDefault OFF)
else()
  set(hardeningByDefault ON)
endif()
option(SONAVEL_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ${hardeningByDefault})
if(NOT SONAVEL_HARDENING)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "No dpkg-buildflags (package dpkg-dev): building without Debian's hardening flags")
  return()
endif()

# Executables link as PIE wherever the toolchain does not already default to it.
check_pie_supported(LANGUAGES C CXX)

function(sonavel_debian_flags variable out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${variable}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
  list(JOIN flags " " flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

sonavel_debian_flags(CPPFLAGS preprocessorFlags)
sonavel_debian_flags(CFLAGS cFlags)
sonavel_debian_flags(CXXFLAGS cxxFlags)
sonavel_debian_flags(LDFLAGS linkerFlags)
string(APPEND CMAKE_C_FLAGS " ${cFlags} ${preprocessorFlags}")
string(APPEND CMAKE_CXX_FLAGS " ${cxxFlags} ${preprocessorFlags}")
foreach(kind EXE SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${linkerFlags}")
endforeach()
message(STATUS "Hardened with Debian's build flags: ${cxxFlags} ${preprocessorFlags} ${linkerFlags}")
