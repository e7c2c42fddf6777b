# notices.cmake: the third-party notice file that goes with the install and with the page: one
# line for each piece of software the game is built with and carries, then that software's
# copyright and licence as Debian 12 ships it (/usr/share/doc/PACKAGE/copyright).
#   ankh_third_party_notices(OUTPUT FILE ENTRIES "PACKAGE|what it is and does" ...)
# Written at configure time, and again when one of the copyright files changes.
# Depends on: the listed Debian packages (tools/install-deps installs them).
function(ankh_third_party_notices)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT" "ENTRIES")
  set(list "")
  set(texts "")
  foreach(entry ${arg_ENTRIES})
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} package)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${entry}" ${bar} -1 what)
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
      message(FATAL_ERROR "${copyright} is missing (tools/install-deps installs ${package})")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright})
    file(READ ${copyright} text)
    string(APPEND list "- ${what} (Debian package ${package})\n")
    string(APPEND texts "\n======================================================================\n"
                        "${package}: ${copyright}\n"
                        "======================================================================\n\n${text}")
  endforeach()
  set(notice "Ankh Runner: the software it is built with\n\n"
             "Ankh Runner itself is under the MIT licence (LICENSE, beside this file). It is built\n"
             "with, and carries parts of, the following; each one's copyright and licence follow,\n"
             "as Debian 12 ships them.\n\n${list}${texts}")
  if(EXISTS ${arg_OUTPUT})
    file(READ ${arg_OUTPUT} old)
  endif()
  if(NOT old STREQUAL notice)
    file(WRITE ${arg_OUTPUT} "${notice}")
  endif()
endfunction()

# What every build carries: the libraries compiled into the game and the font baked into its
# glyph atlas.
set(ANKH_NOTICE_ENTRIES
    "nlohmann-json3-dev|nlohmann-json (JSON for Modern C++), MIT licence: the headless summary line and ankh-save's JSON"
    "libglm-dev|glm (OpenGL Mathematics), MIT licence: vectors, matrices and quaternions"
    "libstb-dev|stb (stb_truetype, stb_image_write), MIT licence or public domain: baking the font, writing PNG files"
    "fonts-dejavu-core|the DejaVu fonts (DejaVu Sans Bold), the Bitstream Vera and DejaVu licence: the interface's letters, baked into the glyph atlas")
