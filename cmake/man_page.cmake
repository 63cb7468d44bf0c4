# cmake -DIN=docs/PROGRAM.md -DOUT=PROGRAM.md -P man_page.cmake
# Turns a program's page under docs/ into the Markdown its manual page is made from (by lowdown),
# so that every fact is written once, in the page: its title "`PROGRAM`: what it is" becomes the
# NAME section, its sections the manual's sections, and what only a browser shows (pictures,
# links to the other pages) is left out, keeping the links' words.
file(READ "${IN}" text)

# The title line: "# `NAME`: WHAT" -> a NAME section in the manual's form "NAME - WHAT", the one
# line whatis and apropos read; the page's opening paragraphs become its DESCRIPTION.
string(REGEX REPLACE "^# `([^`]+)`: ([^\n]*)\n+" "# NAME\n\n\\1 - \\2\n\n# DESCRIPTION\n\n" text "${text}")
# One level up: the page's sections are the manual's.
string(REGEX REPLACE "\n##(#*) " "\n#\\1 " text "${text}")
# Pictures, Markdown's and HTML's, whole lines.
string(REGEX REPLACE "\n!\\[[^]\n]*\\]\\([^)\n]*\\)" "\n" text "${text}")
string(REGEX REPLACE "\n<img [^>\n]*>" "\n" text "${text}")

# Tables (two columns on every page) become lists, "- FIRST: SECOND": a manual page is too narrow
# for a table whose cells hold long words. The heading row goes with the line under it.
string(REGEX REPLACE "\n\\|[^\n]*\\|\n\\|[-| :]+\\|\n" "\n\n" text "${text}")
foreach(pass 1 2)  # each pass converts every other row: the rows share their line ends
  string(REGEX REPLACE "\n\\| ([^|\n]*) \\| ([^|\n]*) \\|\n" "\n- \\1: \\2\n" text "${text}")
endforeach()

# Section headings in capitals, as manual pages have them.
string(REGEX MATCHALL "\n#[^#\n]*\n" headings "${text}")
foreach(heading ${headings})
  string(TOUPPER "${heading}" upper)
  string(REPLACE "${heading}" "${upper}" text "${text}")
endforeach()

file(WRITE "${OUT}" "${text}")
