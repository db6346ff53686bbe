# Reads the linker's map of a program or shared library (lld's -Map) and
# writes, to the file `out`, where each of the project's libraries has its
# own code in it: one line per section, "<start> <size> <library>" (start
# and size in hexadecimal, the library's name without lib and .a). A
# section of code a header defines (an inline function, a template made
# for the types used: `.text.<mangled name>`) is left out: any library
# that uses it may be the one the linker kept it from. The tests read
# the file (tests/support/CodeLibraries.h).
/libzv_[a-z]+\.a\([^)]*\):\(\.text(\.(unlikely|startup|hot|exit))?\)$/ {
  if ($3 != "0") {
    library = $NF
    sub(/\.a\(.*/, "", library)
    sub(/.*libzv_/, "zv_", library)
    print $1, $3, library > out
  }
  found = 1
}
END {
  if (!found) print "no library of the project's in the map" > "/dev/stderr"
  if (!found) exit 1
}
