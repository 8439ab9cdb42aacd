cmake_minimum_required(VERSION 3.25)
# A class lives in its own folder: every member of a class declared in a header of one
# folder of the ladder is defined in that folder or one below it, never in a folder
# higher up. A member defined higher would let a folder below reach above itself through
# the class, which the include check cannot see.
include(${CMAKE_CURRENT_LIST_DIR}/Ladder.cmake)
set(name_pattern "[A-Za-z_][A-Za-z0-9_]*")

# The rung of each class, from the headers that declare it (not the forward declarations);
# a name declared in more than one folder takes the highest of them.
list(LENGTH ladder rungs)
math(EXPR last "${rungs} - 1")
foreach(index RANGE ${last})
  list(GET ladder ${index} folder)
  file(GLOB_RECURSE headers "${SOURCE_DIR}/${folder}/*.h")
  foreach(header IN LISTS headers)
    file(STRINGS "${header}" lines REGEX "^[ \t]*(class|struct)[ \t]+${name_pattern}[^;]*$")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*(class|struct)[ \t]+(${name_pattern}).*$" "\\2" class "${line}")
      set("rung_${class}" ${index})
      set("folder_${class}" ${folder})
    endforeach()
  endforeach()
endforeach()

# Each definition of a member outside a class body starts a line: its return type (if
# any), then Class::member( .
set(found "")
foreach(index RANGE ${last})
  list(GET ladder ${index} folder)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[^ \t#/].*${name_pattern}::~?${name_pattern}[ \t]*\\(")
    foreach(line IN LISTS lines)
      string(REGEX MATCHALL "${name_pattern}::~?${name_pattern}[ \t]*\\(" calls "${line}")
      list(GET calls 0 first)
      string(REGEX REPLACE "::.*$" "" class "${first}")
      if(DEFINED "rung_${class}" AND rung_${class} LESS index)
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        string(STRIP "${line}" line)
        string(APPEND found "\n  src/${name}: ${line} (${class} lives in src/${folder_${class}})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Members defined in a folder higher in the ladder than their class:${found}")
endif()
