# The part of nettle the save file uses (AES-256 and Base64), compiled from nettle's source tree
# where Debian's libnettle cannot be linked: the browser's libraries (web/deps) and Android. These
# files are plain C that needs no configure step and no config.h; nettle's assembly is for speed
# only, and a save is a few KB.
#   watersort_nettle_from_source(TARGET SOURCE_DIR)
# makes the static library TARGET, whose users include the headers as <nettle/aes.h> and
# <nettle/base64.h>, as from an installed nettle; NETTLE_PUBLIC_HEADERS names those headers.
function(watersort_nettle_from_source target source_dir)
  if(NOT EXISTS "${source_dir}/aes256-encrypt.c" OR NOT EXISTS "${source_dir}/base64-decode.c")
    message(FATAL_ERROR "'${source_dir}' is not nettle's source tree (no aes256-encrypt.c, base64-decode.c)")
  endif()
  set(sources
    aes256-set-encrypt-key.c aes256-set-decrypt-key.c aes256-encrypt.c aes256-decrypt.c
    aes-set-key-internal.c aes-invert-internal.c aes-encrypt-internal.c aes-decrypt-internal.c
    aes-encrypt-table.c aes-decrypt-table.c
    base64-encode.c base64-decode.c)
  list(TRANSFORM sources PREPEND "${source_dir}/")
  add_library(${target} STATIC ${sources})
  target_compile_options(${target} PRIVATE -w)

  set(headers aes.h base64.h nettle-types.h)
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${target}-include")
  set(public)
  foreach(header ${headers})
    configure_file("${source_dir}/${header}" "${include}/nettle/${header}" COPYONLY)
    list(APPEND public "${include}/nettle/${header}")
  endforeach()
  target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${include}>")
  set(NETTLE_PUBLIC_HEADERS ${public} PARENT_SCOPE)
endfunction()
