#pragma once
// A material: a shader name plus named float and colour properties. Renderers read the
// properties each frame, so changing them is all a game needs to animate a shader.
//
// Shaders the window renderer knows:
//   "Sprites/Default"  the sprite's texture times its colour.
//   "Water"            draws up to four layers inside the water sprite's shape. Properties
//                      "_Layer1Color".."_Layer4Color" (bottom to top) and "_Layer1Amount"..
//                      "_Layer4Amount": the top of each layer as a height in world units
//                      straight up above the height origin (SpriteRenderer::heightOrigin, by
//                      default the renderer's parent), so the surface stays level while the
//                      bottle tilts. Layer n covers heights from the top of layer n-1 up to its
//                      own; above "_Layer4Amount" nothing is drawn. "_SurfaceLight" (0..1,
//                      default 0.35) brightens a thin band under the surface.
//   "Wave"             the wave sprite in "_Color", its crest rippling with time. "_Speed"
//                      (default 4) and "_Amplitude" (uv units, default 0.06) shape the ripple.
// Unknown shader names draw as "Sprites/Default".
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

inline constexpr const char* kShaderDefault = "Sprites/Default";
inline constexpr const char* kShaderWater = "Water";
inline constexpr const char* kShaderWave = "Wave";

class Material {
public:
    explicit Material(std::string shader = kShaderDefault) : shader_(std::move(shader)) {}

    // Stable small integer for a property name, as engines hand out for fast lookups.
    static int PropertyToID(const std::string& name);
    static std::string PropertyName(int id);

    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }

    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetFloat(const std::string& name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(int id, float fallback = 0) const;
    float GetFloat(const std::string& name, float fallback = 0) const { return GetFloat(PropertyToID(name), fallback); }
    bool HasFloat(const std::string& name) const { return floats_.count(PropertyToID(name)) != 0; }

    void SetColor(int id, Color value) { colors_[id] = value; }
    void SetColor(const std::string& name, Color value) { SetColor(PropertyToID(name), value); }
    Color GetColor(int id, Color fallback = Color::White()) const;
    Color GetColor(const std::string& name, Color fallback = Color::White()) const {
        return GetColor(PropertyToID(name), fallback);
    }
    bool HasColor(const std::string& name) const { return colors_.count(PropertyToID(name)) != 0; }

    // A fresh copy with the same shader and properties.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::string shader_;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Color> colors_;
};

}  // namespace engine
