# Run by cmake --install: writes share/applications/brevanto.desktop with Exec
# naming the installed program, quoted as the desktop entry format asks.
set(program "${CMAKE_INSTALL_PREFIX}/bin/brevanto")
# Inside double quotes of an Exec argument, " ` $ and \ take a backslash and
# % is doubled; the whole value is then escaped as a string (\ doubled).
string(REPLACE "\\" "\\\\" quoted "${program}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
string(REPLACE "\\" "\\\\" BREVANTO_EXEC "\"${quoted}\"")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/brevanto.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${BREVANTO_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
