# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# Run by CPack once the packages are made: mends the debug-symbol package.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.ddeb$")
        execute_process(COMMAND bash "${CPACK_BRELLIN_SOURCE_DIR}/resources/repair-dbgsym.sh"
                                "${package}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
