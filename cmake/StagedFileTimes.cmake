# Run by CPack once the files to pack are staged, before it packs them. The
# installer keeps each file's modification time and sets it on the installed
# file; staged, the files bear the time of the build. With SOURCE_DATE_EPOCH
# set (scripts/release.sh sets it to the commit's time) they all get that
# time, so two builds of one commit make the same installer.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    return()
endif()
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                COMMAND_ERROR_IS_FATAL ANY)
