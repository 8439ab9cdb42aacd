cmake_minimum_required(VERSION 3.25)
# The folders of src/ form one ladder: each includes headers of its own folder and of the
# folders below it, never of one above. The book is at the bottom and the company file
# just above it; the application object's header, the pictures and the platform seam stand
# under the shared widgets and dialogs; then the main window, which opens the windows above
# it through PendingWindows; then the window folders, each on those below it. At the top,
# src/openers holds the one place every window fills its slot and the application's
# commands that reach windows of any folder.
set(ladder book storage app ui ledger settings accounts entry reports documents sales purchases folios
           payroll exchange yearend openers)
set(found "")
list(LENGTH ladder rungs)
math(EXPR last "${rungs} - 1")
foreach(index RANGE ${last})
  list(GET ladder ${index} folder)
  math(EXPR next "${index} + 1")
  if(next GREATER last)
    break()
  endif()
  list(SUBLIST ladder ${next} -1 above)
  list(JOIN above "|" pattern)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${pattern})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
      string(STRIP "${line}" line)
      string(APPEND found "\n  src/${name}: ${line}")
    endforeach()
  endforeach()
endforeach()
# A folder left out of the ladder would go unchecked.
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${SOURCE_DIR}/${folder}" AND NOT folder IN_LIST ladder)
    string(APPEND found "\n  src/${folder}: a folder outside the ladder")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "Headers of a folder higher in the ladder included below it:${found}")
endif()
