# Builds the libFuzzer target with clang and fuzzes the game for a bounded
# time, starting from a copy of the committed corpus (which stays as it is).
#   cmake -DSOURCE_DIR=tests/fuzz -DBINARY_DIR=<dir> -DCXX=clang++ -DSECONDS=60 -P run_fuzzer.cmake
# PORUKANO_FUZZ_SECONDS in the environment overrides SECONDS. An input that
# breaks a promise is saved under <dir>/artifacts; once the bug is fixed it
# belongs in tests/fuzz/corpus as a regression case.
cmake_minimum_required(VERSION 3.25)

foreach(variable SOURCE_DIR BINARY_DIR CXX SECONDS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_fuzzer.cmake needs -D${variable}=...")
    endif()
endforeach()
if(DEFINED ENV{PORUKANO_FUZZ_SECONDS})
    set(SECONDS $ENV{PORUKANO_FUZZ_SECONDS})
endif()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "failed (${result}): ${command}")
    endif()
endfunction()

set(build ${BINARY_DIR}/build)
set(work ${BINARY_DIR}/corpus)
set(artifacts ${BINARY_DIR}/artifacts/)

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/standalone -B ${build} -G Ninja
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo)
run(${CMAKE_COMMAND} --build ${build})

file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work} ${artifacts})
file(GLOB seeds ${SOURCE_DIR}/corpus/*)
file(COPY ${seeds} DESTINATION ${work})

message(STATUS "fuzzing for ${SECONDS} s from ${work}")
run(${build}/fuzz_game -max_total_time=${SECONDS} -timeout=20 -print_final_stats=1
    -artifact_prefix=${artifacts} ${work})
