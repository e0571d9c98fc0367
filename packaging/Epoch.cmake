# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# Read by cpack as it starts, before it writes anything: SOURCE_DATE_EPOCH,
# by default the time of the last commit, so that two packages of one commit
# are the same bytes, the archives' own times included (CPack reads the
# variable for them). A source tree without git history takes the newest
# release's date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C ${CPACK_QUIBBLEMOOR_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR epoch STREQUAL "")
        set(epoch ${CPACK_QUIBBLEMOOR_RELEASE_EPOCH})
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
