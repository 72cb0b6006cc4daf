#include "engine/sdl/GLProgram.h"

#include <string>
#include <vector>

#include "engine/sdl/ProgramCache.h"

namespace engine::sdl {

namespace {
// The info log of a shader or program, read with its pair of GL queries.
template <typename GetIv, typename GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    getLog(object, len, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                InfoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLProgram::~GLProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GLProgram::Build(const char* vs, const char* fs, std::string& error) {
    if (GLuint kept = ProgramCache::Load(vs, fs)) {
        if (program_) glDeleteProgram(program_);
        program_ = kept;
        return true;
    }
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glBindAttribLocation(p, 0, "a_pos");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_color");
    glBindAttribLocation(p, 3, "a_grey");
    ProgramCache::PrepareLink(p);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(p, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(p);
        return false;
    }
    ProgramCache::Store(p, vs, fs);
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return true;
}

namespace shaders {

// Textures are premultiplied on upload; vertex colours are straight. Every fragment stage
// returns premultiplied colour for glBlendFunc(ONE, ONE_MINUS_SRC_ALPHA).
const char* kVertex = R"(#version 300 es
uniform mat4 u_proj;
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_grey;
out vec2 v_uv;
out vec4 v_color;
out float v_grey;
out vec2 v_world;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_grey = a_grey;
    v_world = a_pos;
    gl_Position = u_proj * vec4(a_pos, 0.0, 1.0);
}
)";

const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_tex;
in vec2 v_uv;
in vec4 v_color;
in float v_grey;
in vec2 v_world;
out vec4 o_color;
void main() {
    vec4 t = texture(u_tex, v_uv);
    vec4 c = vec4(t.rgb * v_color.rgb, t.a) * v_color.a;
    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(l) * 0.9, v_grey);
    o_color = c;
}
)";

// A mask writes the stencil where its picture's alpha is above the cut-off; its colour is never
// written.
const char* kMaskFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_tex;
uniform float u_alphaCutoff;
in vec2 v_uv;
out vec4 o_color;
void main() {
    if (texture(u_tex, v_uv).a <= u_alphaCutoff) discard;
    o_color = vec4(0.0);
}
)";

// The world's sprites are never greyed out: without the grey mix and its varying, a software
// rasterizer shades their pixels with less work, to the same result.
const char* kPlainFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_tex;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 t = texture(u_tex, v_uv);
    o_color = vec4(t.rgb * v_color.rgb, t.a) * v_color.a;
}
)";

// Layer n covers heights (above the origin, world units, straight up) from the top of layer
// n-1 to u_top[n]; the sprite's own alpha gives the shape and its brightness the shading.
// Outside the shape and above the top the colour comes out as zero, which blends to nothing:
// no discard, which only costs a software rasterizer more.
const char* kWaterFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_tex;
uniform vec4 u_layerColor[4];
uniform float u_top[4];
uniform float u_originY;
uniform float u_surfaceLight;
in vec2 v_uv;
in vec4 v_color;
in float v_grey;
in vec2 v_world;
out vec4 o_color;
void main() {
    vec4 t = texture(u_tex, v_uv);
    float h = v_world.y - u_originY;
    float aa = max(fwidth(h), 1e-4);
    vec4 col = u_layerColor[0];
    for (int i = 1; i < 4; ++i) {
        float k = smoothstep(u_top[i - 1] - aa, u_top[i - 1] + aa, h);
        col = mix(col, u_layerColor[i], k);
    }
    float inside = 1.0 - smoothstep(u_top[3] - aa, u_top[3] + aa, h);
    float band = (1.0 - smoothstep(0.0, 0.07, u_top[3] - h)) * u_surfaceLight;
    vec3 shapeRgb = t.rgb / max(t.a, 1e-4);
    float shade = 0.75 + 0.25 * dot(shapeRgb, vec3(0.333));
    vec3 rgb = mix(col.rgb * shade, vec3(1.0), band) * v_color.rgb;
    float l = dot(rgb, vec3(0.299, 0.587, 0.114));
    rgb = mix(rgb, vec3(l) * 0.9, v_grey);
    float a = t.a * inside * col.a * v_color.a;
    o_color = vec4(rgb * a, a);
}
)";

const char* kWaveFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_tex;
uniform vec4 u_waveColor;
uniform float u_time;
uniform float u_speed;
uniform float u_amplitude;
in vec2 v_uv;
in vec4 v_color;
in float v_grey;
in vec2 v_world;
out vec4 o_color;
void main() {
    vec2 uv = v_uv;
    uv.y += sin(uv.x * 12.566 + u_time * u_speed) * u_amplitude * uv.y;
    uv = clamp(uv, vec2(0.0), vec2(1.0));
    vec4 t = texture(u_tex, uv);
    vec4 c = u_waveColor * v_color;
    o_color = vec4(t.rgb * c.rgb, t.a) * c.a;
}
)";

}  // namespace shaders
}  // namespace engine::sdl
