# The main window and the shared widgets sit below the windows they open: src/ledger and
# src/ui include no header of a later window's folder, and reach those windows through
# PendingWindows or the book; the chart of accounts, which outlives every main window,
# through chartWindow().
set(later accounts sales purchases folios reports payroll yearend exchange settings entry documents)
list(JOIN later "|" pattern)
set(found "")
foreach(folder ledger ui)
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
if(found)
  message(FATAL_ERROR "Headers of later windows included below them:${found}")
endif()
