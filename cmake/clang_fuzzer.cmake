# clang_fuzzer.cmake: fuzz targets built by the normal build with clang++, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, beside the project's own (g++) build, so that
# a fuzzing test only runs the fuzzer and never compiles it against its own time limit.
#   ankh_clang_fuzzer(NAME SOURCES file.cpp... [FLAGS flag...])
# makes the target NAME, part of `all`, building ${CMAKE_BINARY_DIR}/fuzz/NAME: each source
# compiled on its own with the headers it includes tracked (depfiles), then linked. Without
# clang++ it does nothing; ANKH_CLANGXX says whether there is one.
# Depends on: clang++ with libFuzzer (tools/install-deps), the Ninja or Makefile generators.
find_program(ANKH_CLANGXX clang++)

function(ankh_clang_fuzzer name)
  if(NOT ANKH_CLANGXX)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;FLAGS")
  set(dir ${CMAKE_BINARY_DIR}/fuzz)
  file(MAKE_DIRECTORY ${dir}/${name}.objects)
  set(flags -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -Wall -Wextra -Werror -I${PROJECT_SOURCE_DIR}/src ${arg_FLAGS})
  set(objects)
  foreach(source ${arg_SOURCES})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    string(MAKE_C_IDENTIFIER ${relative} stem)
    set(object ${dir}/${name}.objects/${stem}.o)
    add_custom_command(OUTPUT ${object}
                       COMMAND ${ANKH_CLANGXX} ${flags} -MD -MF ${object}.d -c ${source} -o ${object}
                       DEPENDS ${source} DEPFILE ${object}.d
                       COMMENT "Building the fuzzer ${name}: ${relative}" VERBATIM COMMAND_EXPAND_LISTS)
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${dir}/${name}
                     COMMAND ${ANKH_CLANGXX} ${flags} ${objects} -o ${dir}/${name}
                     DEPENDS ${objects} COMMENT "Linking the fuzzer ${name}" VERBATIM COMMAND_EXPAND_LISTS)
  add_custom_target(${name} ALL DEPENDS ${dir}/${name})
endfunction()
