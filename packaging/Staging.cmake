# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# Run by CPack between installing into its staging folder and packing.

# The sections a stripped program still carries that nothing reads, as
# dh_strip removes them.
file(GLOB programs ${CPACK_TEMPORARY_DIRECTORY}/usr/games/*)
foreach(program IN LISTS programs)
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Folders are made with the builder's umask; a package's are 0755.
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -type d -exec chmod 0755 {} +
                COMMAND_ERROR_IS_FATAL ANY)

# Every staged file gets the time SOURCE_DATE_EPOCH names (Epoch.cmake).
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                COMMAND_ERROR_IS_FATAL ANY)
