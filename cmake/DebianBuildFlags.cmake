# The compiler and linker flags Debian builds its own packages with (dpkg-buildflags, every
# hardening feature on): stack protector, fortified C library calls, format checks, and a
# read-only relocation table bound at start-up. The release build's -O3 comes after their -O2
# and wins. Asked once per configure, from the source folder, which their -ffile-prefix-map
# names, so the programs carry no build path.
option(KVORLAN_DEB_BUILDFLAGS "Add the flags of dpkg-buildflags (hardening=+all), as Debian's own builds do" OFF)
if(NOT KVORLAN_DEB_BUILDFLAGS)
  return()
endif()
find_program(KVORLAN_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT KVORLAN_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "KVORLAN_DEB_BUILDFLAGS needs dpkg-buildflags: install dpkg-dev (scripts/install-deps.sh does), "
                      "or configure with -DKVORLAN_DEB_BUILDFLAGS=OFF")
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${KVORLAN_DPKG_BUILDFLAGS} --get ${kind}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE KVORLAN_DEB_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${KVORLAN_DEB_CPPFLAGS} ${KVORLAN_DEB_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${KVORLAN_DEB_LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${KVORLAN_DEB_LDFLAGS}")
message(STATUS "Debian build flags: ${KVORLAN_DEB_CPPFLAGS} ${KVORLAN_DEB_CXXFLAGS} | ${KVORLAN_DEB_LDFLAGS}")
