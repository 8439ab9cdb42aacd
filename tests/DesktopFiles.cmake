# The desktop entry and the company file's type, checked by the tools the desktop itself
# uses: the entry validates, the type's XML is well formed, and once installed the type
# database names a ".ldg" file as the book type the entry opens, with the icon the entry
# names in place.
foreach(tool desktop-file-validate xmllint update-mime-database)
  find_program(${tool}_path ${tool})
  if(NOT ${tool}_path)
    message(FATAL_ERROR "${tool} is missing (install desktop-file-utils, libxml2-utils and shared-mime-info)")
  endif()
endforeach()

set(prefix "${WORK_DIR}/desktop-install")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(entry "${prefix}/share/applications/kestol.desktop")
set(type "${prefix}/share/mime/packages/kestol.xml")
foreach(file "${entry}" "${type}" "${prefix}/share/icons/hicolor/256x256/apps/kestol.png" "${prefix}/bin/kestol")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

execute_process(COMMAND "${desktop-file-validate_path}" "${entry}" RESULT_VARIABLE failed
                OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed OR said)
  message(FATAL_ERROR "the desktop entry does not validate:\n${said}")
endif()
execute_process(COMMAND "${xmllint_path}" --noout "${type}" RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "the type's XML is not well formed:\n${said}")
endif()

file(STRINGS "${entry}" exec REGEX "^Exec=")
file(STRINGS "${entry}" mime REGEX "^MimeType=")
file(STRINGS "${entry}" icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=kestol %f" OR NOT icon STREQUAL "Icon=kestol")
  message(FATAL_ERROR "the entry must start kestol with the chosen file and name its icon: ${exec} ${icon}")
endif()
string(REGEX REPLACE "^MimeType=([^;\\]*).*" "\\1" entryType "${mime}")

# The database the file managers read, built from the installed type alone.
execute_process(COMMAND "${update-mime-database_path}" "${prefix}/share/mime" RESULT_VARIABLE failed
                ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "update-mime-database refused the type:\n${said}")
endif()
file(STRINGS "${prefix}/share/mime/globs2" globs REGEX ":\\*\\.ldg$")
if(NOT globs MATCHES ":${entryType}:\\*\\.ldg$")
  message(FATAL_ERROR "a .ldg file is not of the type the entry opens (${entryType}): ${globs}")
endif()
file(STRINGS "${prefix}/share/mime/subclasses" parents REGEX "^${entryType} ")
if(NOT parents STREQUAL "${entryType} application/vnd.sqlite3")
  message(FATAL_ERROR "the book type is not an SQLite database: ${parents}")
endif()
file(REMOVE_RECURSE "${prefix}")
