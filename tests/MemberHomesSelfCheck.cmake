cmake_minimum_required(VERSION 3.25)
# The member-homes check catches each way a member can be defined above its class's
# folder, and passes what is no such definition: every case below is a scratch tree of
# its own (two of the program's own headers and one file of a higher folder holding the
# case), checked as the tree of the program is; and the program's tree passes.
# SOURCE_DIR is the program's src/, WORK_DIR a folder the scratch trees may take.
set(check ${CMAKE_CURRENT_LIST_DIR}/MemberHomes.cmake)

# Each case: a name, the file of a higher folder that holds it, its text, and what the
# check must say of it (empty: that it passes); a case may write further files of its
# tree (also_write).
set(cases "")
# (A function, not a macro: a macro's arguments would lose their backslashes.)
function(case id file expected text)
  set(cases ${cases} "${id}" PARENT_SCOPE)
  set("file_${id}" "${file}" PARENT_SCOPE)
  set("expected_${id}" "${expected}" PARENT_SCOPE)
  set("text_${id}" "${text}" PARENT_SCOPE)
endfunction()
function(also_write id file text)
  set("more_${id}" ${more_${id}} "${file}" PARENT_SCOPE)
  set("more_text_${id}_${file}" "${text}" PARENT_SCOPE)
endfunction()

# Caught before the check read every declaration.
case("a definition at the start of a line" openers/Moved.cpp "void LedgerWindow::movedMember()" [=[
#include "ledger/LedgerWindow.h"
void LedgerWindow::movedMember() {}
]=])
case("a constructor" openers/Moved.cpp "LedgerWindow::LedgerWindow(int rows) : QMainWindow" [=[
LedgerWindow::LedgerWindow(int rows) : QMainWindow(nullptr), m_rows{rows} {
    build();
}
]=])
case("a destructor" openers/Moved.cpp "LedgerWindow::~LedgerWindow()" [=[
LedgerWindow::~LedgerWindow() { clear(); }
]=])
case("its return type on the line before" openers/Moved.cpp "QString LedgerWindow::movedMember() const" [=[
QString
LedgerWindow::movedMember() const {
    return QString();
}
]=])
# Passed unseen before.
case("four spaces in" openers/Moved.cpp "void LedgerWindow::movedMember()" [=[
    void LedgerWindow::movedMember() {}
]=])
case("indented inside a namespace block" openers/Moved.cpp "BusyScope::BusyScope(bool quiet)" [=[
namespace {
void helper() {}
} // namespace

namespace bookfile {
namespace {
int opened = 0;
} // namespace
    BusyScope::BusyScope(bool quiet) : m_quiet(quiet) { ++opened; }
} // namespace bookfile
]=])
case("blanks around the colons" openers/Moved.cpp "void LedgerWindow :: movedMember()" [=[
void LedgerWindow :: movedMember() {
    if (Changed) { save(); }
}
]=])
case("inline in a higher folder's header" openers/Moved.h "inline void LedgerWindow::movedMember()" [=[
#pragma once
#include "ledger/LedgerWindow.h"
inline void LedgerWindow::movedMember() { Changed = false; }
]=])
case("through a macro" openers/Moved.cpp "void LedgerWindow::movedMember()" [=[
#define MOVED_MEMBER(Class, member) \
    void Class::member() {}
MOVED_MEMBER(LedgerWindow, movedMember)
]=])
case("a class of the same name declared higher" openers/Moved.h "LedgerWindow, declared in src/ledger too" [=[
#pragma once
class LedgerWindow {
  public:
    void movedMember();
};
]=])
case("a static data member" openers/Moved.cpp "int LedgerWindow::movedCount" [=[
int LedgerWindow::movedCount = 0;
]=])
case("an operator" openers/Moved.cpp "bool LedgerWindow::operator_" [=[
bool LedgerWindow::operator==(const LedgerWindow& other) const { return this == &other; }
]=])
# Named otherwise than by the class's own name.
case("through a type alias" openers/Moved.cpp "Shown names LedgerWindow, which lives in src/ledger" [=[
#include "ledger/LedgerWindow.h"
using Shown = LedgerWindow;
void Shown::movedMember() {}
]=])
case("through a typedef in another file" openers/Moved.cpp "Window names LedgerWindow" [=[
#include "openers/Names.h"
void Window::movedMember() {}
]=])
also_write("through a typedef in another file" openers/Names.h [=[
#pragma once
#include "ledger/LedgerWindow.h"
namespace names {
typedef const LedgerWindow Fixed;
}
typedef LedgerWindow Window;
]=])
case("through an alias of an alias" openers/Moved.cpp "Last names LedgerWindow" [=[
using First = LedgerWindow;
using Last = First;
int Last::movedCount = 0;
]=])
case("through decltype" openers/Moved.cpp "(LedgerWindow lives in src/ledger)" [=[
void decltype(LedgerWindow())::movedMember() {}
]=])
case("through an alias of a decltype" openers/Moved.cpp "Shown names LedgerWindow" [=[
using Shown = std::remove_pointer_t<decltype(LedgerWindow::instance())>;
void Shown::movedMember() {}
]=])
case("a declarator in parentheses" openers/Moved.cpp "(LedgerWindow lives in src/ledger)" [=[
void (LedgerWindow::movedMember)() {}
]=])
case("a pointer member in parentheses" openers/Moved.cpp "(LedgerWindow lives in src/ledger)" [=[
void (*LedgerWindow::movedHook)(int) = nullptr;
]=])
case("in an .inl of a higher folder" openers/Moved.inl "void LedgerWindow::movedMember()" [=[
void LedgerWindow::movedMember() {}
]=])
case("in an .inl of the class's folder included higher" openers/Moved.cpp
     "src/ledger/Moved.inl (included into src/openers/Moved.cpp)" [=[
#include "ledger/Moved.inl"
]=])
also_write("in an .inl of the class's folder included higher" ledger/Moved.inl [=[
void LedgerWindow::movedMember() {}
]=])
case("an .inl of the class's folder included there" ledger/Moved.cpp "" [=[
#include "ledger/Moved.inl"
]=])
also_write("an .inl of the class's folder included there" ledger/Moved.inl [=[
void LedgerWindow::movedMember() {}
]=])
# Parentheses, aliases and decltype that define nothing of a lower class.
case("parentheses, aliases and decltype of no member" openers/Moved.cpp "" [=[
#include "ledger/LedgerWindow.h"
using Shown = LedgerWindow;
using Hook = void (*)(LedgerWindow*);
typedef std::vector<LedgerWindow*> Windows;
Shown* shown();
void (*g_hook)(int) = nullptr;
decltype(LedgerWindow::instance()) g_window = nullptr;
int (counted)(Shown* w) { return w->rows(); }
void (helper)() { (LedgerWindow::instance)()->movedMember(); }
class Moved : public Shown {
  public:
    using Inner = int;
    void movedMember() override;
};
void Moved::movedMember() { Shown::movedMember(); }
void (Moved::other)() {}
]=])

# No definition of a lower folder's member, though its class is named.
case("calls, values and types of a lower class" openers/Moved.cpp "" [=[
#include "ledger/LedgerWindow.h"
Q_DECLARE_METATYPE(LedgerWindow*)
namespace {
const QString g_title(LedgerWindow::instance()->windowTitle());
auto* g_window = LedgerWindow::instance();
} // namespace
bookfile::BusyScope* scope(LedgerWindow::Mode mode) {
    LedgerWindow::instance()->movedMember();
    return nullptr;
}
std::vector<LedgerWindow::Row> rows(const char* text = "LedgerWindow::fake() {") {
    // LedgerWindow::movedMember() {}
    return {};
}
]=])
case("a higher folder's own class" openers/Moved.cpp "" [=[
class Moved : public LedgerWindow {
  public:
    void movedMember() override;
    struct Inner {
        int rows = 0;
    };
};
void Moved::movedMember() { LedgerWindow::movedMember(); }
Moved::Inner inner() { return {}; }
]=])

set(failures "")
foreach(id IN LISTS cases)
  string(MAKE_C_IDENTIFIER "${id}" folder)
  set(tree "${WORK_DIR}/${folder}")
  file(REMOVE_RECURSE "${tree}")
  file(COPY "${SOURCE_DIR}/ledger/LedgerWindow.h" DESTINATION "${tree}/ledger")
  file(COPY "${SOURCE_DIR}/storage/BusyScope.h" DESTINATION "${tree}/storage")
  file(WRITE "${tree}/${file_${id}}" "${text_${id}}")
  foreach(more IN LISTS "more_${id}")
    file(WRITE "${tree}/${more}" "${more_text_${id}_${more}}")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${check} RESULT_VARIABLE result
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(expected_${id} STREQUAL "")
    if(NOT result EQUAL 0)
      string(APPEND failures "\n  ${id}: refused, though it defines no lower member:\n${said}")
    endif()
  elseif(result EQUAL 0)
    string(APPEND failures "\n  ${id}: passed unseen")
  else()
    string(FIND "${said}" "${expected_${id}}" at)
    if(at LESS 0)
      string(APPEND failures "\n  ${id}: refused, but without \"${expected_${id}}\":\n${said}")
    endif()
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -P ${check} RESULT_VARIABLE result
                OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  string(APPEND failures "\n  the program's tree: refused:\n${said}")
endif()
if(failures)
  message(FATAL_ERROR "The member-homes check is wrong:${failures}")
endif()
