#!/usr/bin/env bash
# Builds the libraries of the browser build with emscripten from Debian's source packages, into
# a prefix of headers and static archives (scripts/web calls this; it caches the prefix).
#   build-deps.sh SOURCE_ROOT WORK_DIR PREFIX JOBS
# WORK_DIR gets the unpacked sources (src/) and the build trees; PREFIX gets include/ and lib/.
set -euo pipefail
root="$1" work="$2" prefix="$3" jobs="$4"
src="$work/src"
mkdir -p "$src" "$prefix/include" "$prefix/lib"

# The source packages, each at the version apt offers, else at the newest older one it offers
# that the mirror still has.
fetch() {
    local pkg="$1" dir
    dir="$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n 1)"
    if [ -n "$dir" ]; then echo "$dir"; return; fi
    local v
    for v in "" $(apt-cache showsrc --only-source "$pkg" | sed -n 's/^Version: //p' | sort -r -V); do
        if (cd "$src" && apt-get source -qq --only-source "$pkg${v:+=$v}" >"$work/fetch-$pkg.log" 2>&1); then
            dir="$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n 1)"
            [ -n "$dir" ] && { echo "$dir"; return; }
        fi
    done
    echo "web: apt-get source $pkg failed; see $work/fetch-$pkg.log" >&2
    exit 1
}
sdl2="$(fetch libsdl2)"
freetype="$(fetch freetype)"
ttf="$(fetch libsdl2-ttf)"
mixer="$(fetch libsdl2-mixer)"
imgui="$(fetch imgui)"
nettle="$(fetch nettle)"

# FreeType with its own CMake (a quick configure): TrueType and the rest of its drivers, no
# optional libraries.
emcmake cmake -S "$freetype" -B "$work/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$work/freetype.log"
cmake --build "$work/freetype" -j "$jobs" --target install >>"$work/freetype.log"

# SDL2, SDL2_ttf, SDL2_mixer, Dear ImGui and nettle (web/deps/CMakeLists.txt says why not their
# own builds).
emcmake cmake -S "$root/web/deps" -B "$work/sdl" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL2_SOURCE_DIR="$sdl2" -DSDL2_TTF_SOURCE_DIR="$ttf" \
    -DSDL2_MIXER_SOURCE_DIR="$mixer" -DIMGUI_SOURCE_DIR="$imgui" -DNETTLE_SOURCE_DIR="$nettle" \
    -DFREETYPE_INCLUDE_DIR="$prefix/include/freetype2" >"$work/sdl.log"
cmake --build "$work/sdl" -j "$jobs" --target install >>"$work/sdl.log"

# Header-only libraries, copied from Debian's packages: the prefix must not point into
# /usr/include, where the host's C library would come before emscripten's.
rm -rf "$prefix/include/nlohmann" "$prefix/include/stb"
cp -r /usr/include/nlohmann "$prefix/include/"
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$prefix/include/stb/"
