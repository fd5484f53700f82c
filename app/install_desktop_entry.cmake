# Install step: writes a file that starts the program, the desktop entry or a file manager's action,
# with the installed executable's full path, and installs it.
# Given template (with @VELLORAN_EXEC@ to fill), written (the file to write, named as installed),
# destination (the folder under the prefix) and permissions (as file(INSTALL) takes them).

set(executable "${CMAKE_INSTALL_PREFIX}/bin/velloran")
if(NOT IS_ABSOLUTE "${executable}" OR executable MATCHES "[\n\r]")
  message(FATAL_ERROR "The desktop entry cannot name the executable ${executable}")
endif()

# A desktop entry's Exec value: an argument holding a reserved character is quoted, and inside the
# quotes ", `, $ and \ take a backslash; the value's own escaping then doubles every backslash, and
# a literal % is written %%. The actions' Exec lines are read the same way: their key files undo
# the doubled backslashes, and the shell-like split that follows takes the same quoting.
set(exec "${executable}")
if(exec MATCHES "[] \t\"'><~|&;$*?#()`[]" OR exec MATCHES "\\\\")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REGEX REPLACE "([\"`$])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" exec "${exec}")

file(READ "${template}" entry)
string(REPLACE "@VELLORAN_EXEC@" "${exec}" entry "${entry}")
file(WRITE "${written}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${destination}" TYPE FILE
  PERMISSIONS ${permissions} FILES "${written}")
