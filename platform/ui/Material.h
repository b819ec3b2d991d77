#pragma once
// What a renderer draws a graphic with.
//   Material - a named value with float properties ("_GrayscaleAmount" 0..1, ...)
//
// Graphics hold materials through shared pointers, so elements made from one template share
// one material. To change one element alone, give it its own copy:
//   graphic.material = std::make_shared<Material>(*graphic.material);

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    bool HasFloat(std::string_view property) const;
    // `fallback` when the property has never been set.
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetFloat(std::string_view property, float value);

private:
    std::string _name = "Default";
    std::map<std::string, float, std::less<>> _floats;
};

} // namespace platform
