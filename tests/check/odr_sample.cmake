# Compiles the samples as the checking build compiles, links the first with each of the other
# two as it links, and fails unless the pair of one type name is refused for the one
# definition rule and the pair of two names is taken.
#   cmake -DCXX=... -DCOMPILE_OPTIONS=... -DLINK_OPTIONS=... -DSAMPLES=... -DWORK=... -P odr_sample.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(sample odr_first odr_same_name odr_own_name)
  execute_process(COMMAND ${CXX} -std=c++20 -O0 ${COMPILE_OPTIONS} -c ${SAMPLES}/${sample}.cpp
      -o ${WORK}/${sample}.o
    RESULT_VARIABLE failed ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "The sample ${sample}.cpp did not compile:\n${said}")
  endif()
endforeach()

function(link second result output)
  # In the compiler's own words, whatever the language of the machine.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CXX} -shared ${LINK_OPTIONS} ${WORK}/odr_first.o ${WORK}/${second}.o
      -o ${WORK}/${second}.so
    RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${failed} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

link(odr_same_name failed said)
if(NOT failed)
  message(FATAL_ERROR "Two types named vorn::sample::CardRow were linked without a word")
endif()
if(NOT said MATCHES "violates the C\\+\\+ One Definition Rule")
  message(FATAL_ERROR "The link failed, but not for the one definition rule:\n${said}")
endif()
link(odr_own_name failed said)
if(failed)
  message(FATAL_ERROR "Two types of two names were refused:\n${said}")
endif()
message(STATUS "Two types of one name refused; two names taken")
