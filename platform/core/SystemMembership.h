#pragma once
// A component's place in one of the engine's systems (physics, navigation, render, UI).
//   SystemMembership<System, Member> - the block every such component shares: take the system
//                                      when created, join it when enabled, leave it when
//                                      disabled, and leave it on destruction if still joined
//
//   class Camera : public ComponentOf<Camera> {
//       SystemMembership<RenderSystem, Camera> _membership;
//   };
//   void Camera::OnCreated()
//   {
//       _membership.Take<&RenderSystem::AddCamera, &RenderSystem::RemoveCamera>(GetWorld().Services().render);
//   }
//   void Camera::OnBecameEnabled() { _membership.Join(*this); }
//   void Camera::OnBecameDisabled() { _membership.Leave(); }
//
// The system's Add and Remove are named where the system is taken (in the component's source,
// where they may be private to the component), so the component's header needs only a
// declaration of the system. A world without an engine hands over no system: the component then
// joins none and works on its own. A copy (instantiate) takes no system and sits in none until
// it is created in turn.

#include <utility>

namespace platform {

template <typename System, typename Member>
class SystemMembership {
public:
    SystemMembership() = default;
    SystemMembership(const SystemMembership&) {}
    SystemMembership& operator=(const SystemMembership&) = delete;
    // A component normally leaves in OnBecameDisabled; this covers one that never got the call.
    ~SystemMembership() { Leave(); }

    // OnCreated: the system to join (nullptr for none) and its calls that add and remove members.
    template <auto Add, auto Remove>
    void Take(System* system)
    {
        Leave();
        _system = system;
        _add = [](System& s, Member& m) { (s.*Add)(m); };
        _remove = [](System& s, Member& m) { (s.*Remove)(m); };
    }

    // OnBecameEnabled: joins the system taken, once.
    void Join(Member& member)
    {
        if (!_system || _member) return;
        _add(*_system, member);
        _member = &member;
    }

    // OnBecameDisabled: leaves the system, if joined.
    void Leave()
    {
        if (!_member) return;
        _remove(*_system, *std::exchange(_member, nullptr));
    }

    System* Get() const { return _system; } // the system taken; nullptr for none
    bool Joined() const { return _member != nullptr; }

private:
    using Call = void (*)(System&, Member&);
    System* _system = nullptr;
    Member* _member = nullptr; // set while joined
    Call _add = nullptr;
    Call _remove = nullptr;
};

} // namespace platform
