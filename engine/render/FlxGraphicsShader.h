// The shader path used by sprites: the engine supplies the vertex stage and a fragment header, a game
// shader supplies the rest of the fragment source (GLSL 330 core) and typed uniforms by name.
//
// Header given to every fragment source:
//   uniform sampler2D bitmap;      // the sprite's texture (premultiplied alpha)
//   in vec2 openfl_TextureCoordv;  // texture coordinate, v = 0 at the image's top row
//   in vec4 colorMultiplier;       // colour transform multiplier (alpha = the sprite's alpha)
//   in vec4 colorOffset;           // colour transform offset, 0..1 units
//   out vec4 fragColor;            // premultiplied output
//   vec4 flixel_texture2D(sampler2D tex, vec2 uv);  // texture read with alpha and colour transform applied
// The default fragment source is: void main() { fragColor = flixel_texture2D(bitmap, openfl_TextureCoordv); }
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class FlxGraphicsShader {
public:
    // A typed uniform; `value` holds one element for a scalar (shader.param("uTime").value = {t}).
    struct Parameter {
        enum class Type { Float, Int };
        Type type = Type::Float;
        std::vector<double> value;  // empty: 0 on the GPU side
    };

    // fragmentSource: declarations plus main(), without #version and without the header above.
    explicit FlxGraphicsShader(std::string fragmentSource = {});
    ~FlxGraphicsShader();
    FlxGraphicsShader(const FlxGraphicsShader&) = delete;
    FlxGraphicsShader& operator=(const FlxGraphicsShader&) = delete;

    // The parameter of that name, created on first use with the given type.
    Parameter& param(const std::string& name, Parameter::Type type = Parameter::Type::Float);
    const Parameter* findParam(const std::string& name) const;
    const std::string& fragmentSource() const { return source_; }

    // GL program (compiled on first use); 0 when compiling failed (traced once) or without a context.
    unsigned program();
    bool failed() const { return failed_; }
    // Uploads every parameter to the bound program.
    void applyParameters();

    // The engine's default program used when a sprite has no shader or its shader failed.
    static std::shared_ptr<FlxGraphicsShader> defaultShader();
    static const char* vertexSource();

private:
    std::string source_;
    std::map<std::string, Parameter> params_;
    unsigned program_ = 0;
    unsigned generation_ = 0;
    bool failed_ = false;
};
