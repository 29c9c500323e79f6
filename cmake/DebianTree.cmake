# Run by CPack on the staged package tree (CPACK_PRE_BUILD_SCRIPTS), after its own strip; does what
# Debian's helpers do to a package's files. It takes the compilers' .comment and the .note sections
# out of the programs, as dh_strip does (the build-id note stays, since debuggers find the separate
# symbols by it), and puts the package's lintian overrides where lintian reads them, as
# dh_lintian does; a plain `cmake --install` has no use for them.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
file(GLOB programs "${root}/usr/games/*")
if(NOT programs)
  message(FATAL_ERROR "no programs in ${root}/usr/games to strip")
endif()
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_KVORLAN_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(MAKE_DIRECTORY "${root}/usr/share/lintian/overrides")
file(COPY_FILE "${CPACK_KVORLAN_LINTIAN_OVERRIDES}" "${root}/usr/share/lintian/overrides/kvorlan")
file(CHMOD "${root}/usr/share/lintian/overrides/kvorlan" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
