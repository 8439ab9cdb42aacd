cmake_minimum_required(VERSION 3.25)
# A class lives in its own folder: every member of a class declared in a header of one
# folder of the ladder is defined in that folder or one below it, never in a folder
# higher up. A member defined higher would let a folder below reach above itself through
# the class, which the include check cannot see.
#
# The check reads every header and source as the compiler would see its outermost level:
# comments, string and character literals and preprocessor lines taken out, the function
# and class bodies folded away, namespace and extern blocks opened up. What is left is a
# run of declarations, and a member's definition is one whose name, before its parameters
# or its value, is qualified by a class: at any indentation, with or without blanks around
# "::", a function (a constructor, a destructor, an operator), a static data member, in a
# source or inline in a header. A function-like or object-like macro that the program's
# own files define is expanded where it is used (to a depth of three), so a definition
# that one writes is read as written out; the macros of Qt and of the system headers are
# not, for none of them defines a member of the program's classes. A class name declared
# in the headers of two folders fails the check, for it could not tell their members apart.
# SOURCE_DIR is the tree to check (src/).
include(${CMAKE_CURRENT_LIST_DIR}/Ladder.cmake)
set(name "[A-Za-z_][A-Za-z0-9_]*")
set(blank "[ \t\n]")
# The texts are handled as CMake strings: ";" would split them as lists and "[" "]" would
# hold the splitting back, so each stands as a character no source holds.
string(ASCII 1 semi)
string(ASCII 2 open_square)
string(ASCII 3 close_square)
string(ASCII 4 paste)

# The files of each rung: a folder of the ladder and all below it in the tree; a file of
# src/ outside every folder (main.cpp) stands above them all.
list(LENGTH ladder rungs)
math(EXPR last "${rungs} - 1")
set(all_files "")
foreach(index RANGE ${last})
  list(GET ladder ${index} folder)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(path IN LISTS files)
    set("rung_of_${path}" ${index})
    list(APPEND all_files "${path}")
  endforeach()
endforeach()
file(GLOB top_files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(path IN LISTS top_files)
  set("rung_of_${path}" ${rungs})
  list(APPEND all_files "${path}")
endforeach()

# The text of a file without comments, literals or line continuations.
function(plain_text path out)
  file(READ "${path}" text)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\\\n" " " text "${text}")
  string(REPLACE ";" "${semi}" text "${text}")
  # One pass takes whichever begins first: a raw string (up to its first )" ), a comment,
  # a string or a character literal; so a quote in a comment or "//" in a string is no
  # beginning.
  string(REGEX REPLACE
         "(R\"[A-Za-z_]*\\(([^)]|\\)+[^)\"])*\\)+[A-Za-z_]*\"|//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/|\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\.)+')"
         " " text "${text}")
  string(REPLACE "[" "${open_square}" text "${text}")
  string(REPLACE "]" "${close_square}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The macros the program defines: NAME and its parameters (function-like) and its body.
set(macro_names "")
foreach(path IN LISTS all_files)
  plain_text("${path}" text)
  string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*define[ \t]+${name}[^\n]*" defines "${text}")
  foreach(define IN LISTS defines)
    string(REGEX REPLACE "^\n?[ \t]*#[ \t]*define[ \t]+(${name}).*$" "\\1" macro "${define}")
    if(define MATCHES "define[ \t]+${name}\\(([^)]*)\\)(.*)$")
      set("macro_body_${macro}" "${CMAKE_MATCH_2}")
      string(REGEX REPLACE "[ \t]" "" params "${CMAKE_MATCH_1}")
      string(REPLACE "," ";" params "${params}")
      set("macro_params_${macro}" "${params}")
      set("macro_function_${macro}" TRUE)
    elseif(define MATCHES "define[ \t]+${name}(.*)$")
      set("macro_function_${macro}" FALSE)
      set("macro_body_${macro}" "${CMAKE_MATCH_1}")
    endif()
    list(APPEND macro_names ${macro})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES macro_names)

# `text` with each macro of the program written out where it is used.
function(expand_macros text out)
  foreach(depth RANGE 2)
    foreach(macro IN LISTS macro_names)
      if(NOT text MATCHES "(^|[^A-Za-z0-9_])${macro}([^A-Za-z0-9_]|$)")
        continue()
      endif()
      set(body "${macro_body_${macro}}")
      if(NOT macro_function_${macro})
        string(REGEX REPLACE "(^|[^A-Za-z0-9_])${macro}([^A-Za-z0-9_]|$)" "\\1 ${body} \\2" text "${text}")
        continue()
      endif()
      string(REGEX MATCHALL "(^|[^A-Za-z0-9_])${macro}${blank}*\\(([^()]|\\([^()]*\\))*\\)" uses "${text}")
      foreach(use IN LISTS uses)
        string(REGEX REPLACE "^.*${macro}${blank}*\\((.*)\\)$" "\\1" arguments "${use}")
        string(REPLACE "," ";" arguments "${arguments}")
        list(LENGTH arguments given)
        string(REGEX REPLACE "[ \t]*##[ \t]*" "${paste}" written "${body}")
        set(at 0)
        foreach(param IN LISTS macro_params_${macro})
          set(argument "")
          if(param STREQUAL "...")
            if(at LESS given)
              list(SUBLIST arguments ${at} -1 rest)
              list(JOIN rest "," argument)
            endif()
            set(param "__VA_ARGS__")
          elseif(at LESS given)
            list(GET arguments ${at} argument)
          endif()
          string(STRIP "${argument}" argument)
          string(REGEX REPLACE "#${blank}*${param}([^A-Za-z0-9_]|$)" "\"\"\\1" written "${written}")
          # Twice: two uses side by side share the character between them.
          foreach(pass RANGE 1)
            string(REGEX REPLACE "(^|[^A-Za-z0-9_])${param}([^A-Za-z0-9_]|$)" "\\1${argument}\\2" written
                                 "${written}")
          endforeach()
          math(EXPR at "${at} + 1")
        endforeach()
        string(REPLACE "${paste}" "" written "${written}")
        string(REGEX REPLACE "^(.)${macro}.*$" "\\1" before "${use}")
        if(before STREQUAL use)
          set(before "")
        endif()
        string(REPLACE "${use}" "${before} ${written} " text "${text}")
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The outermost level of a file: its declarations, each ended by a "${semi}" or by the
# body that followed it ("@"), templates' arguments taken out.
function(outermost_level path out)
  plain_text("${path}" text)
  string(REGEX REPLACE "(^|\n)[ \t]*#[^\n]*" "\\1" text "${text}")
  expand_macros("${text}" text)
  # Attributes, and the few operator names that hold a bracket, a parenthesis or an angle.
  string(REGEX REPLACE "${open_square}${open_square}[^${close_square}]*${close_square}${close_square}" " "
                       text "${text}")
  string(REGEX REPLACE "operator${blank}*(\\(${blank}*\\)|${open_square}${blank}*${close_square}|[-+*/%^&|~!=<>,]+)"
                       "operator_" text "${text}")
  string(REGEX REPLACE "operator(${blank}+(const|volatile|unsigned|signed|long|short)?${blank}*${name}[ \t\n&*]*)"
                       "operator_" text "${text}")
  string(REGEX REPLACE "enum${blank}+(class|struct)" "enum" text "${text}")
  # Bodies fold from the innermost out; a namespace or an extern block, once nothing is
  # left inside it but declarations, opens up so they stand at the outermost level.
  while(text MATCHES "[{}]")
    set(before "${text}")
    # Every namespace block that holds no body opens first (one inside another, once the
    # inner one has opened), so none is left to fold as a body.
    while(TRUE)
      set(folded "${text}")
      string(REGEX REPLACE
             "(inline${blank}+)?namespace(${blank}+${name}(${blank}*::${blank}*${name})*)?${blank}*{([^{}]*)}"
             "${semi}\\4${semi}" text "${text}")
      string(REGEX REPLACE "extern${blank}*{([^{}]*)}" "${semi}\\1${semi}" text "${text}")
      if(text STREQUAL folded)
        break()
      endif()
    endwhile()
    string(REGEX REPLACE "{[^{}]*}" "@" text "${text}")
    if(text STREQUAL before)
      # A brace without its pair: the rest is no declaration.
      string(REGEX REPLACE "[{}].*$" "" text "${text}")
    endif()
  endwhile()
  # Template arguments, innermost first.
  while(text MATCHES "<[^<>${semi}@=]*>")
    string(REGEX REPLACE "<[^<>${semi}@=]*>" " " text "${text}")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(found "")
set(twice "")
# The rung of each class, from the headers that declare it at their outermost level (not
# the forward declarations, not a class inside another's body).
foreach(path IN LISTS all_files)
  outermost_level("${path}" text)
  set("text_of_${path}" "${text}")
  if(NOT path MATCHES "\\.h$")
    continue()
  endif()
  string(REGEX MATCHALL
         "(^|[^A-Za-z0-9_])(class|struct|union)${blank}+${name}${blank}*(final${blank}*)?(:${blank}*[^: \t\n][^@${semi}]*)?@"
         heads "${text}")
  foreach(head IN LISTS heads)
    string(REGEX REPLACE "^.*(class|struct|union)${blank}+(${name}).*$" "\\2" class "${head}")
    set(index ${rung_of_${path}})
    list(GET ladder ${index} folder)
    if(DEFINED "folder_${class}" AND NOT folder_${class} STREQUAL folder)
      file(RELATIVE_PATH name_here "${SOURCE_DIR}" "${path}")
      string(APPEND twice "\n  src/${name_here}: ${class}, declared in src/${folder_${class}} too")
    endif()
    if(NOT DEFINED "rung_${class}" OR index LESS rung_${class})
      set("rung_${class}" ${index})
      set("folder_${class}" ${folder})
    endif()
  endforeach()
endforeach()

# Each declaration's name is what stands last before its parameters, its value or its
# brackets; a member's definition names it through its class.
foreach(path IN LISTS all_files)
  set(text "${text_of_${path}}")
  string(REPLACE "@" "${semi}" text "${text}")
  string(REPLACE "${semi}" ";" declarations "${text}")
  foreach(declaration IN LISTS declarations)
    if(NOT declaration MATCHES "::")
      continue()
    endif()
    string(REGEX REPLACE "[\n\t ]+" " " declaration "${declaration}")
    string(STRIP "${declaration}" declaration)
    if(declaration MATCHES "^(using|typedef|friend|static_assert|namespace) "
       OR declaration MATCHES "^(template )?(class|struct|union|enum) ${name}( final)? ?(:[^:]|$)")
      continue()
    endif()
    # A macro of Qt's or the system's used at the outermost level (Q_DECLARE_METATYPE(...)
    # with no ";" after it) stands before the declaration that follows it.
    string(REGEX REPLACE "(^|[^A-Za-z0-9_: ]) *[A-Z][A-Z0-9_]*[A-Z0-9] *\\(([^()]|\\([^()]*\\))*\\)" "\\1 "
                         declaration "${declaration}")
    string(REGEX REPLACE "^ *[A-Z][A-Z0-9_]*[A-Z0-9] *\\(([^()]|\\([^()]*\\))*\\)" " " declaration
                         "${declaration}")
    string(REGEX REPLACE "[(=${open_square}].*$" "" head "${declaration}")
    if(NOT head MATCHES "(${name}( ?:: ?~? ?${name})+) *$")
      continue()
    endif()
    string(REPLACE " " "" qualified "${CMAKE_MATCH_1}")
    string(REPLACE "::" ";" parts "${qualified}")
    list(POP_BACK parts member)
    foreach(class IN LISTS parts)
      if(DEFINED "rung_${class}" AND rung_${class} LESS rung_of_${path})
        file(RELATIVE_PATH name_here "${SOURCE_DIR}" "${path}")
        string(REPLACE "${open_square}" "[" shown "${declaration}")
        string(REPLACE "${close_square}" "]" shown "${shown}")
        string(APPEND found "\n  src/${name_here}: ${shown} (${class} lives in src/${folder_${class}})")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
set(faults "")
if(found)
  string(APPEND faults "Members defined in a folder higher in the ladder than their class:${found}\n")
endif()
if(twice)
  string(APPEND faults "Class names declared in the headers of more than one folder:${twice}\n")
endif()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
