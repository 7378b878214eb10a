# Runs one simulator script twice with the same seed and fails unless both runs print the same lines.
# Usage: cmake -DSIM=<stallstream-sim> -DSCRIPT=<file.sim> -P CompareRuns.cmake
foreach(run 1 2)
  execute_process(COMMAND "${SIM}" --seed 7 "${SCRIPT}"
                  OUTPUT_VARIABLE out${run} ERROR_VARIABLE err${run} RESULT_VARIABLE code${run})
endforeach()
if(NOT code1 EQUAL 0 OR NOT code2 EQUAL 0)
  message(FATAL_ERROR "the script failed (exit ${code1}, ${code2}):\n${out1}\n${err1}")
endif()
if(out1 STREQUAL "")
  message(FATAL_ERROR "the script printed nothing; it must print state lines to compare")
endif()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "two runs with the same seed printed different lines:\n--- first\n${out1}\n--- second\n${out2}")
endif()
