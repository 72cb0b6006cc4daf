/*
 * Keeps linked GL programs as files and loads them back, each file holding the binary's format
 * number followed by the driver's bytes. The calls fit together as Load first and, when it gives
 * 0, a compile with PrepareLink before the link and Store after it, with the same sources and a
 * current GL context. Load and Store meet through PathFor, which hashes driver and sources into
 * the file name, so a changed shader or driver looks for another file. While the shared folder
 * g_dir is empty, no GL or file work is done.
 */
#include "engine/sdl/ProgramCache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"

namespace engine::sdl {

namespace {

std::string g_dir;

}  // namespace

void ProgramCache::SetDirectory(const std::string& dir) { g_dir = dir; }
const std::string& ProgramCache::Directory() { return g_dir; }

// An unset or empty variable falls through to the next choice. With neither, the empty result
// keeps the cache off when given to SetDirectory.
std::string ProgramCache::DefaultDirectory() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/watersort";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/watersort";
    return "";
}

#ifdef __EMSCRIPTEN__
// WebGL keeps no program binaries.
GLuint ProgramCache::Load(const char*, const char*) { return 0; }
void ProgramCache::PrepareLink(GLuint) {}
void ProgramCache::Store(GLuint, const char*, const char*) {}
#else
namespace {

// A driver may have the program binary calls and yet offer no format, and then there is nothing to
// keep or load.
bool HasBinaryFormats() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

// glGetString gives null on an error, which std::string cannot take.
std::string GlString(GLenum name) {
    const GLubyte* v = glGetString(name);
    return v ? reinterpret_cast<const char*>(v) : "";
}

// The file of a program: the driver and the sources decide it (FNV-1a over all of them). The
// attribute locations bound before the link are part of what is kept: their version is here.
std::string PathFor(const char* vs, const char* fs) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        // Ends each string with a byte that UTF-8 text does not hold, so that "ab", "c" and "a",
        // "bc" are hashed as different byte sequences.
        h = (h ^ 0xff) * 1099511628211ull;
    };
    mix(GlString(GL_VENDOR));
    mix(GlString(GL_RENDERER));
    mix(GlString(GL_VERSION));
    // Changing this text gives each program a new file name, which retires the binaries kept under
    // the old ones.
    mix("a_pos a_uv a_color a_grey v1");
    mix(vs);
    mix(fs);
    // The name takes 8 + 16 + 4 characters and the closing zero, 29 of the 40 bytes.
    char name[40];
    std::snprintf(name, sizeof name, "program-%016llx.bin", static_cast<unsigned long long>(h));
    return g_dir + "/" + name;
}

}  // namespace

GLuint ProgramCache::Load(const char* vs, const char* fs) {
    if (g_dir.empty() || !HasBinaryFormats()) return 0;
    std::ifstream in(PathFor(vs, fs), std::ios::binary);
    if (!in) return 0;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GLenum format = 0;
    // A file with nothing after the format number counts as no binary.
    if (bytes.size() <= sizeof format) return 0;
    std::memcpy(&format, bytes.data(), sizeof format);
    GLuint p = glCreateProgram();
    glProgramBinary(p, format, bytes.data() + sizeof format, static_cast<GLsizei>(bytes.size() - sizeof format));
    // The link status is the driver's verdict on the binary. A refusal returns 0, the same answer
    // as for a file that is not there.
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // A refused binary leaves an error behind on some drivers; it is expected here.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!ok) {
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void ProgramCache::PrepareLink(GLuint program) {
    // The hint takes effect at the next link, so this must be called before glLinkProgram.
    if (!g_dir.empty() && HasBinaryFormats()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramCache::Store(GLuint program, const char* vs, const char* fs) {
    if (g_dir.empty() || !HasBinaryFormats()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A length of 0 means there is no binary to fetch, for one when the program did not link.
    if (length <= 0) return;
    GLenum format = 0;
    // Format and binary share one buffer. The front is left free, since the format is known only
    // after the fetch.
    std::string bytes(sizeof format + static_cast<size_t>(length), '\0');
    GLsizei got = 0;
    glGetProgramBinary(program, length, &got, &format, bytes.data() + sizeof format);
    if (got <= 0) return;
    std::memcpy(bytes.data(), &format, sizeof format);
    // The driver may write less than it announced, so the unused tail is cut off.
    bytes.resize(sizeof format + static_cast<size_t>(got));
    std::error_code ec;
    // A folder that is already there is no error and leaves ec clear.
    std::filesystem::create_directories(g_dir, ec);
    std::string why;
    const std::string path = PathFor(vs, fs);
    // ec is tested first, so no write is tried without the folder, and its text is then the one
    // logged.
    if (ec || !ReplaceFile(path, bytes, why))
        Log::Warning("ProgramCache: cannot keep a program in " + g_dir + ": " + (ec ? ec.message() : why));
    else
        Log::Info("ProgramCache: program kept in " + path);
}
#endif

}  // namespace engine::sdl
