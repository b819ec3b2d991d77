#pragma once
// The layout of a tween's records, private to the tween files (the interface is Tween.h).
//   Kind, ValueType     - what a tween moves, and the type of a From value
//   SlotState           - a record in use, killed (kept until no tween code runs) or free
//   Placement           - where a sequence places an element
//   Getter, Setter      - the value's callables, one alternative per value type
//   Hot                 - everything one advance reads: two cache lines per tween
//   SequenceItem        - an element or callback on a sequence's timeline
//   Targets             - what a tween's life hangs on: read before every advance of one that has any
//   Cold                - the rest: getter, callbacks, curve, From, a sequence's items
//   Entry               - a phase list's reference to a tween
//   Plays               - how many plays a loops setting makes

#include <algorithm>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <variant>
#include <vector>

#include "core/Object.h"
#include "time/Time.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace platform::tween {

// What a tween moves and how its two stored values (a, b) read.
enum class Kind : uint8_t {
    Call,         // nothing: a delayed call or an empty wait
    Float,        // a.x -> b.x
    Vec2,         // a.xy -> b.xy
    Vec3,         // a.xyz -> b.xyz
    Vec4,         // a -> b
    Quat,         // quaternion a -> b (packed x, y, z, w), short way
    EulerPath,    // Euler degrees a.xyz -> b.xyz, set as a rotation
    AddWorldAxis, // rotation a, turned by Euler degrees b.xyz about the outer axes
    AddLocalAxis, // rotation a, turned by Euler degrees b.xyz about its own axes
    Jump,         // a.xyz -> b.xyz with hops: a.w height, b.w count
    LookAt,       // point b.xyz; becomes Quat when it starts
    Sequence,
};
enum class ValueType : uint8_t { None, Float, Vec2, Vec3, Vec4, Quat };
// A killed record reads as stale at once; its id goes back to the pool once no tween code runs.
enum class SlotState : uint8_t { Free, Live, Dead };
enum class Placement : uint8_t { AtEnd, WithLast, AtTime };

using Getter = std::variant<std::monostate, std::function<float()>, std::function<glm::vec2()>,
                            std::function<glm::vec3()>, std::function<glm::vec4()>, std::function<glm::quat()>>;
using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(glm::vec2)>,
                            std::function<void(glm::vec3)>, std::function<void(glm::vec4)>,
                            std::function<void(glm::quat)>>;

// Everything one advance reads, apart from the rest: two cache lines per tween.
struct alignas(64) Hot {
    Ticks elapsed = 0;   // into the current play
    Ticks duration = 0;  // one play
    Ticks delayLeft = 0; // before it starts
    int32_t loops = 1;   // plays; -1 for ever
    uint32_t completedLoops = 0;
    SlotState state = SlotState::Free;
    Kind kind = Kind::Call;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    UpdateType phase = UpdateType::Normal;
    bool curve = false; // eased by the record's curve
    bool started = false;
    bool paused = false;
    bool complete = false;
    bool owned = false; // driven by a sequence
    bool independent = false;
    bool hasTarget = false;
    bool hasOnUpdate = false;
    bool advanced = false; // has been advanced at least once
    // A started float tween, not paused or in a sequence, with no curve or OnUpdate: Update
    // advances it in short (after its target check). Requick keeps it true to the flags above.
    bool quick = false;
    glm::vec4 a{0.0f};
    glm::vec4 b{0.0f};
    float inverseDuration = 0.0f; // a multiply per advance instead of a divide
    Setter setter;
};
static_assert(sizeof(Hot) == 128, "an advance reads two cache lines per tween; keep it so");

struct SequenceItem {
    Ticks start = 0;
    Ticks length = 0;
    uint32_t index = 0; // the element tween, unless this is a callback
    uint32_t generation = 0;
    std::function<void()> callback;
};

// Apart from the cold record: small, so the check before each advance reads little.
struct Targets {
    Ref<Object> target;
    Ref<Object> object; // the object of a transform tween
};

struct Cold {
    Getter getter;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    AnimationCurve curve;
    glm::vec4 fromValue{0.0f};
    ValueType fromType = ValueType::None;
    bool fromEnd = false;
    bool relative = false;
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    Ticks delay = 0;
    uint8_t listed = 0; // phase lists that hold an entry for it
    // Sequences: elements by start time, the last time rendered (-1 before the first) and
    // the start of the element placed last.
    std::vector<SequenceItem> items;
    Ticks playhead = -1;
    Ticks lastStart = 0;
};

// A phase list's reference to a tween; the record pointer saves a look-up per advance.
struct Entry {
    Hot* hot;
    uint32_t index;
    uint32_t generation;
};

// Loops count plays: 0 and 1 play once, -1 (for ever) counts as one play at a time.
inline uint32_t Plays(int32_t loops)
{
    return static_cast<uint32_t>(std::max(loops, 1));
}

} // namespace platform::tween
