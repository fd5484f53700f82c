# Install step: writes the desktop entry with the installed executable's full path and installs it.
# Given desktop_template (with @VELLORAN_EXEC@ to fill) and desktop_entry (the file to write).

set(executable "${CMAKE_INSTALL_PREFIX}/bin/velloran")
if(NOT IS_ABSOLUTE "${executable}" OR executable MATCHES "[\n\r]")
  message(FATAL_ERROR "The desktop entry cannot name the executable ${executable}")
endif()

# A desktop entry's Exec value: an argument holding a reserved character is quoted, and inside the
# quotes ", `, $ and \ take a backslash; the value's own escaping then doubles every backslash, and
# a literal % is written %%.
set(exec "${executable}")
if(exec MATCHES "[] \t\"'><~|&;$*?#()`[]" OR exec MATCHES "\\\\")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REGEX REPLACE "([\"`$])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" exec "${exec}")

file(READ "${desktop_template}" entry)
string(REPLACE "@VELLORAN_EXEC@" "${exec}" entry "${entry}")
file(WRITE "${desktop_entry}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
  FILES "${desktop_entry}")
