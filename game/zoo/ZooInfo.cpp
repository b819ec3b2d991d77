/*
 * Works out the zoo's level and next target from one stored star count, and finds aviaries that
 * can take a visitor. Level and target are computed at each call and never stored, so AddStars can
 * detect a level change by asking before and after its write. The aviary queries share one test of
 * availability, so the list and the first match agree.
 */
#include "game/zoo/ZooInfo.h"

#include <algorithm>

#include "core/Fields.h"
#include "core/World.h"
#include "game/economy/SaturatingMath.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/Reception.h"
#include "game/zoo/ToiletRoom.h"
#include "prefs/PrefsStore.h"

namespace Game {

int ZooInfo::Stars() const
{
    return GetWorld().Prefs().GetInt(kStarsKey, 0);
}

int ZooInfo::ZooLevel() const
{
    if (!_levelSettings) return 1;
    const int stars = Stars();
    const auto& thresholds = _levelSettings->StarsForLevels;
    // With thresholds 5, 12, 30 and 12 stars, two entries are reached, giving level 3.
    return 1 + static_cast<int>(std::count_if(thresholds.begin(), thresholds.end(), [stars](int t) { return t <= stars; }));
}

int ZooInfo::TargetStars() const
{
    // The empty case must leave here, since size() - 1 below would wrap round.
    if (!_levelSettings || _levelSettings->StarsForLevels.empty()) return 0;
    const auto& thresholds = _levelSettings->StarsForLevels;
    // At the top level the index would be one past the table.
    const size_t next = std::min(static_cast<size_t>(ZooLevel() - 1), thresholds.size() - 1);
    // With thresholds 5, 12, 30, level 3 reads index 2, which is 30; level 4 would read index 3
    // and is held at 2.
    return thresholds[next];
}

void ZooInfo::AddStars(int count)
{
    if (count < 1) return;
    // Must be taken before the write, because ZooLevel reads the stored count.
    const int levelBefore = ZooLevel();
    GetWorld().Prefs().SetInt(kStarsKey, SaturatingAdd(Stars(), count));
    // Raised after the write, so listeners already read the new total.
    OnStarsCountChanged.Raise();
    if (ZooLevel() != levelBefore) OnLevelUp.Raise();
}

namespace {
bool IsAvailable(const Aviary* aviary)
{
    // The hierarchy test also rules out an aviary whose parent is switched off.
    return aviary && aviary->Owner().ActiveInHierarchy() && aviary->State() == EAviaryState::Free;
}
} // namespace

std::vector<Aviary*> ZooInfo::AwailableAviaries() const
{
    std::vector<Aviary*> available;
    for (const platform::Ref<Aviary>& aviary : _aviaries) {
        Aviary* found = aviary.Get();
        if (IsAvailable(found)) available.push_back(found);
    }
    return available;
}

// The reception asks every frame while visitors wait: find the first without building the list.
bool ZooInfo::HasAvailableAviary() const
{
    return GetAwailableRoom() != nullptr;
}

Aviary* ZooInfo::GetAwailableRoom() const
{
    for (const platform::Ref<Aviary>& aviary : _aviaries) {
        Aviary* found = aviary.Get();
        if (IsAvailable(found)) return found;
    }
    return nullptr;
}

void ZooInfo::GetRoomsInChildren()
{
    // Both lists are rebuilt from nothing, so running this twice adds no duplicates, but entries
    // from outside this object's hierarchy are lost.
    _aviaries.clear();
    for (Aviary* aviary : Owner().GetComponentsInChildren<Aviary>(true)) _aviaries.emplace_back(aviary);
    ToiletRooms.clear();
    for (ToiletRoom* room : Owner().GetComponentsInChildren<ToiletRoom>(true)) ToiletRooms.emplace_back(room);
}

void ZooInfo::DescribeFields(platform::FieldList<ZooInfo>& fields)
{
    fields.Add("ToiletRooms", &ZooInfo::ToiletRooms)
        .Add("MainReception", &ZooInfo::MainReception)
        .Add("ToiletPapperGiver", &ZooInfo::ToiletPapperGiver)
        .Add("ExitPoint", &ZooInfo::ExitPoint)
        .Add("_aviaries", &ZooInfo::_aviaries)
        .Property("Stars", &ZooInfo::Stars)
        .Property("ZooLevel", &ZooInfo::ZooLevel)
        .Property("TargetStars", &ZooInfo::TargetStars)
        .Property("HasAvailableAviary", &ZooInfo::HasAvailableAviary)
        .Property("AwailableAviaries", &ZooInfo::AwailableAviaries);
}

} // namespace Game
