# Project-wide warning and sanitizer flags, applied through an interface target.
add_library(watersort_flags INTERFACE)
target_compile_options(watersort_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wformat=2)
if(WATERSORT_WERROR)
  target_compile_options(watersort_flags INTERFACE -Werror)
endif()
if(WATERSORT_SANITIZE)
  target_compile_options(watersort_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(watersort_flags INTERFACE -fsanitize=address,undefined)
endif()
