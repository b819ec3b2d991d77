#pragma once
// Render layers by name: a table the engine starts and the game fills.
//   LayerTable - 32 layers (a culling mask has 32 bits). The engine names its own, "Default" 0
//                (where every object starts) and "UI" 5; the game adds its names when it is set
//                up. A name nobody added is an error, logged with the name, never a new layer.
//
// A scene object's layer is a number (SceneObject::Layer); cameras draw the layers in their
// culling masks (render/RenderLayers.h).

#include <array>
#include <string>
#include <string_view>

namespace platform {

class Log;

class LayerTable {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0; // "Default"
    static constexpr int kUi = 5;      // "UI"

    explicit LayerTable(Log& log);

    // Names `layer`. Adding a pair already in the table again changes nothing; throws
    // std::invalid_argument for an empty name, a layer outside 0..31, or a name or a layer that
    // is taken by another.
    void Add(std::string name, int layer);
    // The layer named `name`; -1, with an error logged naming it, when the table has no such name.
    int Find(std::string_view name) const;
    // The name of `layer`; empty for an unnamed layer or one outside 0..31.
    std::string_view NameOf(int layer) const;

private:
    Log& _log;
    std::array<std::string, kCount> _names; // by layer; empty: unnamed
};

} // namespace platform
