#pragma once
// Linked programs kept on disk (glGetProgramBinary) and loaded back at the next start. A program
// loaded so never goes through the driver's GLSL compiler, whose first use costs Mesa some 7 MB
// of heap for the life of the process, and the compiler's code pages with it (the driver's own
// shader cache still runs that compiler's set-up). Off until a folder is set; a binary the driver
// no longer takes (another driver, a new version) is compiled again and replaced.
#include <string>

#include <GLES3/gl3.h>

namespace engine::sdl {

class ProgramCache {
public:
    // Empty turns it off (the default).
    static void SetDirectory(const std::string& dir);
    static const std::string& Directory();
    // The folder a desktop run uses: $XDG_CACHE_HOME/watersort or ~/.cache/watersort.
    static std::string DefaultDirectory();

    // A linked program for these sources from its kept binary; 0 when there is none to use.
    static GLuint Load(const char* vertexSource, const char* fragmentSource);
    // Asks a program about to be linked to keep its binary retrievable (when the cache is on).
    static void PrepareLink(GLuint program);
    // Keeps a linked program's binary for the next start; failures are logged, never fatal.
    static void Store(GLuint program, const char* vertexSource, const char* fragmentSource);
};

}  // namespace engine::sdl
