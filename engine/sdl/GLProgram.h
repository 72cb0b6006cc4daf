#pragma once
// Compiling and linking GLSL ES 3.00 programs, and the renderer's shader sources.
#include <string>

#include <GLES3/gl3.h>

namespace engine::sdl {

class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // False (with the compiler's message in error) when a stage does not compile or link.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

namespace shaders {
extern const char* kVertex;          // shared by every program
extern const char* kSpriteFragment;  // texture x colour, grey-out: the canvases
extern const char* kPlainFragment;   // texture x colour only: the world's sprites
extern const char* kMaskFragment;    // alpha cut-off only: the stencil masks
extern const char* kWaterFragment;   // four layers by world height
extern const char* kWaveFragment;    // rippling crest in one colour
}  // namespace shaders

}  // namespace engine::sdl
