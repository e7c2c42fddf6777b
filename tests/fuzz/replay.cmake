# The readers' fuzz targets (the replay's, the challenge code's), each built by the project's
# compiler with a main of its own and run once over its committed seeds (under a second); the
# fuzzing itself is tools/fuzz-replay's and tools/fuzz-challenge's.
function(ankh_fuzz_corpus_test name)
  add_executable(${name}_fuzz_corpus ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}_fuzz.cpp)
  target_link_libraries(${name}_fuzz_corpus PRIVATE ankh_app)
  target_compile_definitions(${name}_fuzz_corpus PRIVATE ANKH_FUZZ_CORPUS_MAIN)
  target_compile_options(${name}_fuzz_corpus PRIVATE ${ANKH_WARNINGS})
  add_test(NAME ${name}_fuzz_corpus COMMAND ${name}_fuzz_corpus ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/corpus/${name})
  set_tests_properties(${name}_fuzz_corpus PROPERTIES LABELS fuzz)
endfunction()
ankh_fuzz_corpus_test(replay)
ankh_fuzz_corpus_test(challenge)
