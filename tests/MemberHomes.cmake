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
# A class is also named through a type alias of it (using, typedef, at any level of any
# file) and through decltype of an expression that names it; a declarator may stand in
# parentheses ("void (Class::member)()", a pointer's "(*Class::hook)"), and a decltype may
# be the declaration's type. A file that is no header (an .inl, a source included into
# another) is compiled where it is included: it stands as high as the highest file that
# includes it.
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
# src/ outside every folder (main.cpp) stands above them all. Every kind of file a C++
# source may include is read; the headers among them declare classes.
set(kinds h hh hpp hxx cpp cc cxx inl ipp tpp inc)
set(header_file "\\.(h|hh|hpp|hxx)$")
list(LENGTH ladder rungs)
math(EXPR last "${rungs} - 1")
set(all_files "")
foreach(index RANGE ${last})
  list(GET ladder ${index} folder)
  list(TRANSFORM kinds PREPEND "${SOURCE_DIR}/${folder}/*." OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE files ${patterns})
  foreach(path IN LISTS files)
    set("rung_of_${path}" ${index})
    list(APPEND all_files "${path}")
  endforeach()
endforeach()
list(TRANSFORM kinds PREPEND "${SOURCE_DIR}/*." OUTPUT_VARIABLE patterns)
file(GLOB top_files ${patterns})
foreach(path IN LISTS top_files)
  set("rung_of_${path}" ${rungs})
  list(APPEND all_files "${path}")
endforeach()

# The text of a file without comments, literals or line continuations.
function(plain_text path out)
  file(READ "${path}" text)
  plain_of("${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(plain_of text out)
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

# The files of the tree a file includes: by a name beside it or from src/. A quoted name
# is read as one in angles, so that the literals and comments go as everywhere else: a
# commented-out include is none.
function(included_files path out)
  file(READ "${path}" text)
  string(REGEX REPLACE "(^|\n)([ \t]*#[ \t]*include[ \t]*)\"([^\"\n]*)\"" "\\1\\2<\\3>" text "${text}")
  plain_of("${text}" text)
  string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*<[^>\n]+>" lines "${text}")
  get_filename_component(here "${path}" DIRECTORY)
  set(files "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.*include[ \t]*<([^>\n]+)>$" "\\1" name "${line}")
    foreach(base IN ITEMS "${here}" "${SOURCE_DIR}")
      get_filename_component(candidate "${base}/${name}" ABSOLUTE)
      if(DEFINED "rung_of_${candidate}")
        list(APPEND files "${candidate}")
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

foreach(path IN LISTS all_files)
  get_filename_component(absolute "${path}" ABSOLUTE)
  if(NOT absolute STREQUAL path)
    set("rung_of_${absolute}" ${rung_of_${path}})
  endif()
endforeach()
foreach(path IN LISTS all_files)
  included_files("${path}" included)
  foreach(file IN LISTS included)
    list(APPEND "includers_of_${file}" "${path}")
  endforeach()
endforeach()
# A file that is no header stands as high as the highest file that includes it, through
# any number of inclusions.
set(raised TRUE)
while(raised)
  set(raised FALSE)
  foreach(path IN LISTS all_files)
    if(path MATCHES "${header_file}")
      continue()
    endif()
    get_filename_component(absolute "${path}" ABSOLUTE)
    foreach(includer IN LISTS "includers_of_${absolute}")
      if(rung_of_${includer} GREATER rung_of_${path})
        set("rung_of_${path}" ${rung_of_${includer}})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${includer}")
        set("included_into_${path}" " (included into src/${shown})")
        set(raised TRUE)
      endif()
    endforeach()
  endforeach()
endwhile()

# The names a type alias's target gives: those of its type (its template arguments aside),
# or every name in the expression of a decltype; none for a pointer, a reference or a
# function, which no member is defined through.
function(alias_names target out)
  set(names "")
  if(target MATCHES "decltype${blank}*\\((.*)\\)")
    string(REGEX MATCHALL "${name}" names "${CMAKE_MATCH_1}")
  else()
    while(target MATCHES "<[^<>]*>")
      string(REGEX REPLACE "<[^<>]*>" " " target "${target}")
    endwhile()
    if(NOT target MATCHES "[*&(]")
      string(REGEX REPLACE "(^|[^A-Za-z0-9_])(typename|const|volatile|class|struct|union|enum)([^A-Za-z0-9_]|$)"
                           "\\1 \\3" target "${target}")
      string(REGEX MATCHALL "${name}" names "${target}")
    endif()
  endif()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Every type alias of every file, at any level: its name and the names its target gives.
set(alias_list "")
foreach(path IN LISTS all_files)
  plain_text("${path}" text)
  string(REGEX REPLACE "(^|\n)[ \t]*#[^\n]*" "\\1" text "${text}")
  expand_macros("${text}" text)
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])using${blank}+${name}${blank}*=[^${semi}{}]*" usings "${text}")
  foreach(using IN LISTS usings)
    string(REGEX REPLACE "^.*using${blank}+(${name})${blank}*=(.*)$" "\\1" alias "${using}")
    string(REGEX REPLACE "^.*using${blank}+(${name})${blank}*=(.*)$" "\\2" target "${using}")
    alias_names("${target}" names)
    list(APPEND "alias_${alias}" ${names})
    list(APPEND alias_list ${alias})
  endforeach()
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])typedef${blank}[^${semi}{}]*" typedefs "${text}")
  foreach(typedef IN LISTS typedefs)
    if(NOT typedef MATCHES "^(.*typedef${blank}(.*[^A-Za-z0-9_]))(${name})${blank}*$")
      continue()
    endif()
    set(alias "${CMAKE_MATCH_3}")
    alias_names("${CMAKE_MATCH_2}" names)
    list(APPEND "alias_${alias}" ${names})
    list(APPEND alias_list ${alias})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES alias_list)

set(found "")
set(twice "")
# The rung of each class, from the headers that declare it at their outermost level (not
# the forward declarations, not a class inside another's body).
foreach(path IN LISTS all_files)
  outermost_level("${path}" text)
  set("text_of_${path}" "${text}")
  if(NOT path MATCHES "${header_file}")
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

# An alias names the lowest class among the names its target gives, through other
# aliases too; a class's own name is never taken for an alias.
foreach(pass RANGE 3)
  foreach(alias IN LISTS alias_list)
    if(DEFINED "rung_${alias}" AND NOT DEFINED "alias_class_${alias}")
      continue()
    endif()
    foreach(target IN LISTS "alias_${alias}")
      set(class "${target}")
      if(DEFINED "alias_class_${target}")
        set(class "${alias_class_${target}}")
      endif()
      if(NOT DEFINED "rung_${class}" OR class STREQUAL alias)
        continue()
      endif()
      if(NOT DEFINED "alias_class_${alias}" OR rung_${class} LESS rung_${alias_class_${alias}})
        set("alias_class_${alias}" "${class}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The words that may stand before a declarator in parentheses besides one name of a type.
set(type_words void bool char wchar_t char8_t char16_t char32_t short int long float double signed unsigned
               auto const volatile static inline constexpr consteval constinit extern thread_local mutable
               virtual explicit typename decltype_)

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
    # A decltype before "::" names the class of its expression: the lowest class (or alias)
    # the expression names. Elsewhere it is a type, which stands before the declarator.
    while(declaration MATCHES "decltype ?\\((([^()]|\\(([^()]|\\([^()]*\\))*\\))*)\\)( ?::)?")
      set(whole "${CMAKE_MATCH_0}")
      set(expression "${CMAKE_MATCH_1}")
      set(named "decltype_")
      if(whole MATCHES "::$")
        string(REGEX MATCHALL "${name}" names "${expression}")
        foreach(candidate IN LISTS names)
          set(class "${candidate}")
          if(NOT DEFINED "rung_${class}" AND DEFINED "alias_class_${class}")
            set(class "${alias_class_${class}}")
          endif()
          if(DEFINED "rung_${class}" AND (named STREQUAL "decltype_" OR rung_${class} LESS rung_${named}))
            set(named "${class}")
          endif()
        endforeach()
        string(REPLACE "${whole}" " ${named}::" declaration "${declaration}")
      else()
        string(REPLACE "${whole}" " ${named} " declaration "${declaration}")
      endif()
    endwhile()
    # A declarator in parentheses, when what stands before them is a type and no more (no
    # name of its own, as a function's or a variable's before its parameters).
    while(declaration MATCHES "^([^(=${open_square}]*)\\(( ?[*&])* ?((:: ?)?${name}( ?:: ?~? ?${name})+) ?\\)(.*)$")
      set(before "${CMAKE_MATCH_1}")
      set(inner "${CMAKE_MATCH_3}")
      set(after "${CMAKE_MATCH_6}")
      string(REGEX MATCHALL "(:: ?)?${name}( ?:: ?${name})*" words "${before}")
      set(types 0)
      set(fundamental FALSE)
      foreach(word IN LISTS words)
        if(word IN_LIST type_words)
          if(NOT word MATCHES "^(const|volatile|static|inline|constexpr|consteval|constinit|extern|thread_local|mutable|virtual|explicit|typename)$")
            set(fundamental TRUE)
          endif()
        else()
          math(EXPR types "${types} + 1")
        endif()
      endforeach()
      if(fundamental)
        math(EXPR types "${types} + 1")
      endif()
      if(types GREATER 1)
        break()
      endif()
      set(declaration "${before} ${inner} ${after}")
    endwhile()
    string(REGEX REPLACE "[(=${open_square}].*$" "" head "${declaration}")
    if(NOT head MATCHES "(${name}( ?:: ?~? ?${name})+) *$")
      continue()
    endif()
    string(REPLACE " " "" qualified "${CMAKE_MATCH_1}")
    string(REPLACE "::" ";" parts "${qualified}")
    list(POP_BACK parts member)
    foreach(part IN LISTS parts)
      set(class "${part}")
      set(whose "${class}")
      if(NOT DEFINED "rung_${class}" AND DEFINED "alias_class_${class}")
        set(class "${alias_class_${class}}")
        set(whose "${part} names ${class}, which")
      endif()
      if(DEFINED "rung_${class}" AND rung_${class} LESS rung_of_${path})
        file(RELATIVE_PATH name_here "${SOURCE_DIR}" "${path}")
        string(REPLACE "${open_square}" "[" shown "${declaration}")
        string(REPLACE "${close_square}" "]" shown "${shown}")
        string(APPEND found "\n  src/${name_here}${included_into_${path}}: ${shown} (${whose} lives in "
                            "src/${folder_${class}})")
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
