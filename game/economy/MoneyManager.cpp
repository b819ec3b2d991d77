/*
 * Keeps one int in the preferences store. Adding and taking both read the amount, do saturating
 * arithmetic, write the result and only then raise their events, so a listener that reads Money
 * back already sees the new value.
 */
#include "game/economy/MoneyManager.h"

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/economy/SaturatingMath.h"
#include "prefs/PrefsStore.h"

namespace Game {

int MoneyManager::Money() const
{
    return GetWorld().Prefs().GetInt(kMoneyKey, _startMoney);
}

void MoneyManager::SetMoney(int value)
{
    GetWorld().Prefs().SetInt(kMoneyKey, value);
}

void MoneyManager::AddMoney(int count)
{
    SetMoney(SaturatingAdd(Money(), count));
    OnMoneyAdd.Raise();
    OnMoneyCountChanged.Raise();
}

bool MoneyManager::TryTakeMoney(int count)
{
    // One read serves both the test and the subtraction: with 15 stored, a take of 15 leaves 0,
    // while 16 is refused before anything is written.
    const int money = Money();
    if (money < count) {
        OnFailedTakeMoney.Raise();
        return false;
    }
    // Only a negative count can leave the range here; it is held at the top as adding is.
    SetMoney(SaturatingSubtract(money, count));
    OnMoneyTaken.Raise();
    OnMoneyCountChanged.Raise();
    return true;
}

void MoneyManager::OnInstanceInitializedDuplicate()
{
    GetWorld().Destroy(&Owner());
}

void MoneyManager::DescribeFields(platform::FieldList<MoneyManager>& fields)
{
    fields.Add("_startMoney", &MoneyManager::_startMoney).Property("Money", &MoneyManager::Money);
}

} // namespace Game
