# Compiles a file holding one include and checks how it went (run by ctest, see LayerIncludes.cmake):
#   cmake -DCOMPILER=c++ -DHEADER=game/GameSetup.h "-DINCLUDES=dir;dir" -DEXPECT=found|missing
#         -DPROBE=file.cpp -P CheckInclude.cmake
# "found": the file compiles. "missing": it fails, and for the one reason that the compiler finds
# no such header, so a probe broken in some other way does not pass for a wall between layers.
foreach(variable COMPILER HEADER EXPECT PROBE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckInclude: ${variable} is not set")
  endif()
endforeach()

file(WRITE ${PROBE} "#include \"${HEADER}\"\n")
set(arguments -std=c++20 -fsyntax-only)
foreach(folder IN LISTS INCLUDES)
  list(APPEND arguments -I${folder})
endforeach()
execute_process(COMMAND ${COMPILER} ${arguments} ${PROBE} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)

if(EXPECT STREQUAL "found")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "\"${HEADER}\" should compile with ${INCLUDES}, but:\n${output}")
  endif()
elseif(EXPECT STREQUAL "missing")
  if(result EQUAL 0)
    message(FATAL_ERROR "\"${HEADER}\" compiles with ${INCLUDES}: a higher layer's header is reachable")
  endif()
  string(FIND "${output}" "${HEADER}: No such file or directory" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "\"${HEADER}\" failed to compile for another reason than a missing header:\n${output}")
  endif()
else()
  message(FATAL_ERROR "CheckInclude: EXPECT is \"${EXPECT}\", not found or missing")
endif()
