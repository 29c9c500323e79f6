# Run by CPack on the staged package tree (CPACK_PRE_BUILD_SCRIPTS), after its own strip: takes the
# compilers' .comment and the .note sections out of the programs, as Debian's dh_strip does; the
# build-id note stays, since debuggers find the separate symbols by it.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/*")
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_KVORLAN_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no programs in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games to strip")
endif()
