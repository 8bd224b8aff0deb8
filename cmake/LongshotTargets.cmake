# Warnings are errors in our own code; system headers are left alone.
function(longshot_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
