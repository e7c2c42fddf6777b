# The replay reader's fuzz target, built by the project's compiler with a main of its own and run
# once over its committed seeds (under a second); the fuzzing itself is tools/fuzz-replay's.
add_executable(replay_fuzz_corpus ${CMAKE_CURRENT_LIST_DIR}/replay_fuzz.cpp)
target_link_libraries(replay_fuzz_corpus PRIVATE ankh_app)
target_compile_definitions(replay_fuzz_corpus PRIVATE ANKH_FUZZ_CORPUS_MAIN)
target_compile_options(replay_fuzz_corpus PRIVATE ${ANKH_WARNINGS})
add_test(NAME replay_fuzz_corpus COMMAND replay_fuzz_corpus ${CMAKE_CURRENT_LIST_DIR}/corpus/replay)
set_tests_properties(replay_fuzz_corpus PROPERTIES LABELS fuzz)
