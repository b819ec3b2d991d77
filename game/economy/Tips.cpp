/*
 * Collects a tip at the player's first touch. OnTriggerEnter attaches, pays and gives feedback in
 * one call, leaving only OnTaken and the destruction to the end of the shrink tween. _taken ties
 * this together: it is set before any side effect, turns away later contacts and is what HashState
 * records.
 */
#include "game/economy/Tips.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/StateHash.h"
#include "hash/StateHasher.h"
#include "framework/haptics/VibroManager.h"
#include "framework/sfx/SFXManager.h"
#include "game/economy/MoneyManager.h"
#include "game/player/Player.h"
#include "log/Log.h"
#include "physics/Collider.h"

namespace Game {

void Tips::OnCreated()
{
    _rb = Owner().GetComponent<platform::Rigidbody>();
}

void Tips::OnTriggerEnter(platform::Collider& other)
{
    if (_taken) return;
    Player* player = other.Owner().GetComponent<Player>();
    if (!player) return;
    _taken = true;

    if (platform::Rigidbody* body = _rb.Get()) body->isKinematic = true;
    Owner().SetParent(&player->Owner(), /*keepWorldPose=*/true);
    LocalJumpTo(glm::vec3(0.0f, kAbovePlayer, 0.0f));
    // The callback keeps a Ref and checks it, so it does nothing if the tip can no longer be
    // reached when the shrink ends.
    const platform::Ref<Tips> self = this;
    ScaleTo(glm::vec3(kTakenScale)).OnComplete([self] {
        Tips* tip = self.Get();
        if (!tip) return;
        tip->OnTaken.Raise(*tip);
        tip->GetWorld().Destroy(&tip->Owner());
    });
    for (platform::Collider* collider : Owner().GetComponentsInChildren<platform::Collider>(true)) collider->SetEnabled(false);

    // Paid here and not in the callback, so the wallet is credited before OnTaken is raised.
    // Without a wallet the amount is only logged, and the collection still runs to its end.
    if (MoneyManager* wallet = MoneyManager::Instance()) {
        wallet->AddMoney(_tipsCount);
    } else {
        GetWorld().GetLog().Error(fmt::format("Tips on '{}': no MoneyManager in the scene; the tip's {} are lost.",
                                              Owner().Path(), _tipsCount));
    }
    Tovrin::SFXManager::Instance()->Play(kSound, true);
    Tovrin::VibroManager::Instance()->Call(Tovrin::VibroType::ImpactSoft);
}

void Tips::DescribeFields(platform::FieldList<Tips>& fields)
{
    fields.Add("_tipsCount", &Tips::_tipsCount);
}

void Tips::HashState(platform::StateHasher& hasher) const
{
    hasher.Add(_taken);
}

} // namespace Game
