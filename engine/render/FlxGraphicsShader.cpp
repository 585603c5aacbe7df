// Compiling sprite shaders from the engine's vertex stage and fragment header, and uniform upload.
#include "render/FlxGraphicsShader.h"

#include <epoxy/gl.h>

#include "core/Trace.h"
#include "render/RenderDevice.h"

namespace {
// Builds a GL program from the shared vertex stage plus this header joined to a sprite's fragment
// source, and uploads its named uniforms. The program is compiled on first request and kept per
// context generation, while the parameters live on the CPU side and so outlast a context. Callers
// ask for program(), bind it, then call applyParameters(). The texture read divides the alpha out
// before the colour transform and multiplies it back after, and the closing line directive makes
// compile errors count from the first line of the sprite's own source.
const char* const fragmentHeader = R"(#version 330 core
uniform sampler2D bitmap;
in vec2 openfl_TextureCoordv;
in vec4 colorMultiplier;
in vec4 colorOffset;
out vec4 fragColor;
vec4 flixel_texture2D(sampler2D tex, vec2 uv) {
    vec4 texel = texture(tex, uv);
    if (texel.a <= 0.0) return vec4(0.0);
    vec4 straight = vec4(texel.rgb / texel.a, texel.a);
    vec4 c = clamp(straight * colorMultiplier + colorOffset, 0.0, 1.0);
    return vec4(c.rgb * c.a, c.a);
}
#line 1
)";

const char* const defaultFragmentBody =
    "void main() { fragColor = flixel_texture2D(bitmap, openfl_TextureCoordv); }\n";

// Positions arrive in target pixels: with a targetSize of 1280 wide, x = 320 becomes 320 / 1280 *
// 2 - 1 = -0.5. A flipY of 1 puts y = 0 at the bottom of clip space, -1 puts it at the top. The
// attribute locations must match those set up in the quad renderer.
const char* const vertexStage = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 multiplier;
layout(location = 3) in vec4 offset;
uniform vec2 targetSize;
uniform float flipY;
out vec2 openfl_TextureCoordv;
out vec4 colorMultiplier;
out vec4 colorOffset;
void main() {
    vec2 ndc = position / targetSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, ndc.y * flipY, 0.0, 1.0);
    openfl_TextureCoordv = texCoord;
    colorMultiplier = multiplier;
    colorOffset = offset;
}
)";

// The info log of a stage (glGetShaderInfoLog) or a program (glGetProgramInfoLog).
template <class GetInfoLog>
std::string infoLog(unsigned object, GetInfoLog getInfoLog) {
    char buffer[2048] = {};
    getInfoLog(object, sizeof buffer, nullptr, buffer);
    return buffer;
}

unsigned compileStage(GLenum kind, const std::string& text, std::string& log) {
    const unsigned stage = glCreateShader(kind);
    const char* src = text.c_str();
    glShaderSource(stage, 1, &src, nullptr);
    glCompileShader(stage);
    GLint ok = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the stage is deleted.
        log = infoLog(stage, glGetShaderInfoLog);
        glDeleteShader(stage);
        return 0;
    }
    return stage;
}
}  // namespace

FlxGraphicsShader::FlxGraphicsShader(std::string fragmentSource)
    : source_(fragmentSource.empty() ? std::string(defaultFragmentBody) : std::move(fragmentSource)) {}

FlxGraphicsShader::~FlxGraphicsShader() {
    // A program from an older context generation is not deleted, as its number may now name
    // something else in the current context.
    if (program_ && RenderDevice::active() && generation_ == RenderDevice::generation()) glDeleteProgram(program_);
}

const char* FlxGraphicsShader::vertexSource() { return vertexStage; }

FlxGraphicsShader::Parameter& FlxGraphicsShader::param(const std::string& name, Parameter::Type type) {
    // An existing entry is returned as it is, so the type given on a later call is ignored.
    auto [it, inserted] = params_.try_emplace(name);
    if (inserted) it->second.type = type;
    return it->second;
}

const FlxGraphicsShader::Parameter* FlxGraphicsShader::findParam(const std::string& name) const {
    const auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

unsigned FlxGraphicsShader::program() {
    // A failure is final for this object: it is not compiled again, even in a new context, and
    // callers get 0 each time.
    if (!RenderDevice::active() || failed_) return 0;
    if (program_ && generation_ == RenderDevice::generation()) return program_;
    program_ = 0;
    generation_ = RenderDevice::generation();
    std::string log;
    const unsigned vs = compileStage(GL_VERTEX_SHADER, vertexStage, log);
    // Skipped when the vertex stage failed, so the log keeps that stage's message.
    const unsigned fs = vs ? compileStage(GL_FRAGMENT_SHADER, fragmentHeader + source_, log) : 0;
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            log = infoLog(program_, glGetProgramInfoLog);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A linked program no longer needs its stages; GL frees them once the program they are
    // attached to is gone.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_) {
        failed_ = true;
        trace("Shader failed to compile, using the default shader: " + log);
    }
    return program_;
}

// glUniform calls write to the program in use, so this one must be bound first.
void FlxGraphicsShader::applyParameters() {
    if (!program_) return;
    for (const auto& [name, parameter] : params_) {
        const GLint location = glGetUniformLocation(program_, name.c_str());
        // The location is -1 when the source lacks the uniform or the compiler dropped it as
        // unused.
        if (location < 0) continue;
        const double v = parameter.value.empty() ? 0.0 : parameter.value.front();
        if (parameter.type == Parameter::Type::Int) {
            // The cast cuts off the fraction, so 2.9 is uploaded as 2.
            glUniform1i(location, static_cast<GLint>(v));
        } else {
            glUniform1f(location, static_cast<float>(v));
        }
    }
}

std::shared_ptr<FlxGraphicsShader> FlxGraphicsShader::defaultShader() {
    static auto shader = std::make_shared<FlxGraphicsShader>();
    return shader;
}
