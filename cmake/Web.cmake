# The browser build (emscripten): every library comes from the prefix that scripts/web fills
# from Debian's source packages (web/deps/), as imported targets under the names the desktop
# build uses, so the rest of the project links them unchanged.
set(WATERSORT_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web)")
if(NOT EXISTS "${WATERSORT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "WATERSORT_WEB_DEPS must name the prefix scripts/web builds (no lib/libSDL2.a in '${WATERSORT_WEB_DEPS}')")
endif()
set(_web_include "${WATERSORT_WEB_DEPS}/include")
set(_web_lib "${WATERSORT_WEB_DEPS}/lib")

function(_watersort_web_archive name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${_web_lib}/${file}")
  set_property(TARGET ${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ARGN})
endfunction()

# nlohmann-json and stb are Debian's headers, copied into the prefix: adding /usr/include itself
# would put the host's C library in front of emscripten's.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_property(TARGET nlohmann_json::nlohmann_json PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${_web_include}")
set(WATERSORT_STB_INCLUDE_DIR "${_web_include}" CACHE PATH "" FORCE)

# No threads in the page: the one worker thread of the game is autoplay's solver, which the page
# does not offer (SharedArrayBuffer would need cross-origin isolation of the page).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

_watersort_web_archive(PkgConfig::NETTLE libnettle.a "${_web_include}")
# emscripten's own SDL 1.2 headers would shadow SDL.h: the SDL2 folder comes first.
_watersort_web_archive(SDL2::SDL2 libSDL2.a "${_web_include}/SDL2")
_watersort_web_archive(watersort_web_freetype libfreetype.a "${_web_include}/freetype2")
_watersort_web_archive(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${_web_include}/SDL2")
set_property(TARGET SDL2_ttf::SDL2_ttf PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2 watersort_web_freetype)
_watersort_web_archive(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "${_web_include}/SDL2")
set_property(TARGET SDL2_mixer::SDL2_mixer PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
# Dear ImGui with its OpenGL ES 3 back end compiled in (the desktop compiles the back end itself).
_watersort_web_archive(PkgConfig::IMGUI libimgui.a "${_web_include}/imgui" "${_web_include}/imgui/backends")

# <coroutine> where emscripten's libc++ has only <experimental/coroutine>.
if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/include/c++/v1/coroutine")
  include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
  # clang 14 names the experimental types in a warning at every coroutine.
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()

# Compiled with C++ exceptions: the frame loop catches what escapes a callback, as on the desktop.
# WebAssembly's own exceptions, not emscripten's JavaScript ones: with those every call that may
# unwind goes out through a JavaScript trampoline, which made the boot (the puzzle database's
# JSON above all) several times slower than the same code compiled without them.
# Tail calls: clang 14 needs them for the routines' symmetric transfer between coroutines (every
# current browser runs them).
add_compile_options(-fwasm-exceptions -mtail-call)
# EM_ASM's JavaScript names its arguments $0, $1, ... (after the project's -Wpedantic).
target_compile_options(watersort_flags INTERFACE -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
add_link_options(-fwasm-exceptions -mtail-call)

# A page for developers: ?debug on its address opens the debug console (the published page, built
# without this, offers no developer tools).
option(WATERSORT_WEB_DEBUG "The page keeps the debug console (?debug) and the content's Debug flag" OFF)
if(WATERSORT_WEB_DEBUG)
  add_compile_definitions(WATERSORT_WEB_DEBUG=1)
endif()

# The page: index.html with its .js, .wasm and .data (content and the font subset, preloaded).
set(WATERSORT_WEB_FONT "" CACHE FILEPATH "The font subset the page ships (scripts/web makes it)")
function(watersort_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  if(NOT EXISTS "${WATERSORT_WEB_FONT}")
    message(FATAL_ERROR "WATERSORT_WEB_FONT must name the font subset (scripts/web makes it)")
  endif()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0
    # The game draws with WebGL 2's own calls: the 31 extensions emscripten would enable when the
    # context is made (some 15 ms of getExtension before the first frame) stay off.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "SHELL:-sEXPORTED_FUNCTIONS=_main"
    "SHELL:-sEXPORTED_RUNTIME_METHODS=FS"
    # The runtime functions SDL's audio and events call from its JavaScript (emscripten's own SDL
    # port asks for them the same way).
    "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/runtime-functions.txt"
    "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/pre.js" "SHELL:--pre-js ${web}/storage.js"
    # Sounds as Ogg Vorbis only (a tenth of the WAV files' bytes); the game takes either.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content" "SHELL:--exclude-file *.wav"
    "SHELL:--preload-file ${WATERSORT_WEB_FONT}@/fonts/watersort.ttf")
  # The .data file is made at the link: a changed content file links the page again.
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js ${web}/storage.js
                                                             ${web}/runtime-functions.txt
                                                             ${WATERSORT_WEB_FONT} ${content})
endfunction()
