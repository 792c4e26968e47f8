# kuvek_fuzz(name SOURCES ... [LIBS ...] [CORPUS path...] [DEPENDS target...] [RUNS n])
#   SOURCES define LLVMFuzzerTestOneInput. Inputs: tests/fuzz/corpus/<name>/ (crafted cases and
#   saved crash reproducers, kept in the repository) and every CORPUS path (a folder, or a file
#   such as a generated data file; DEPENDS names the targets that make them).
#   In the normal builds it makes <name>_replay, a test that feeds every input to the target once.
#   In the fuzz build (KUVEK_FUZZ) it makes <name>_fuzz, run by a test (label fuzz) for RUNS inputs
#   (default 20000) from a fresh copy of the inputs.
set(KUVEK_FUZZ_CORPUS_ROOT ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus)
set(KUVEK_FUZZ_SUPPORT ${CMAKE_SOURCE_DIR}/tests/support)
# The fuzz build's tests need only the fuzzers and what they are made of, not the whole tree.
if(KUVEK_FUZZ)
  add_custom_target(fuzzers)
endif()

function(kuvek_fuzz name)
  cmake_parse_arguments(F "" "RUNS" "SOURCES;LIBS;CORPUS;DEPENDS" ${ARGN})
  if(NOT F_RUNS)
    set(F_RUNS 20000)
  endif()
  set(inputs ${KUVEK_FUZZ_CORPUS_ROOT}/${name} ${F_CORPUS})
  if(KUVEK_FUZZ)
    set(target ${name}_fuzz)
    add_executable(${target} ${F_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE ${F_LIBS})
    add_test(NAME ${target}
      COMMAND ${KUVEK_FUZZ_SUPPORT}/run_fuzzer.sh $<TARGET_FILE:${target}> ${F_RUNS}
              ${CMAKE_CURRENT_BINARY_DIR}/${name}_work ${inputs})
    set_tests_properties(${target} PROPERTIES LABELS fuzz TIMEOUT 600)
    add_dependencies(fuzzers ${target})
  else()
    set(target ${name}_replay)
    add_executable(${target} ${F_SOURCES} ${KUVEK_FUZZ_SUPPORT}/fuzz_replay_main.cpp)
    target_link_libraries(${target} PRIVATE ${F_LIBS} GTest::gtest)
    add_test(NAME ${target} COMMAND ${target} ${inputs})
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  if(F_DEPENDS)
    add_dependencies(${target} ${F_DEPENDS})
  endif()
endfunction()
