# Warnings are errors in our own code; system headers are left alone. The
# fuzzing build uses another compiler, whose extra warnings are not worth
# failing a fuzz run over.
function(longshot_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(NOT LONGSHOT_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
