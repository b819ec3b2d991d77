#include "game/zoo/Reception.h"

#include <algorithm>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "game/zoo/Customer.h"

namespace Game {

bool Reception::OrderIsFull() const
{
    const auto live = std::count_if(_customerQueue.begin(), _customerQueue.end(),
                                    [](const platform::Ref<Customer>& c) { return c.Get() != nullptr; });
    return static_cast<size_t>(live) >= _orderPoints.size();
}

bool Reception::TryAddCustomerToQueue(Customer* customer)
{
    if (!customer || OrderIsFull()) return false;
    DropGoneCustomers();
    const size_t place = _customerQueue.size();
    if (const platform::SceneObject* point = _orderPoints[place].Get()) customer->MoveTo(point->Position());
    _customerQueue.emplace_back(customer);
    return true;
}

std::vector<Customer*> Reception::Queue() const
{
    std::vector<Customer*> queue;
    for (const platform::Ref<Customer>& customer : _customerQueue) {
        if (Customer* live = customer.Get()) queue.push_back(live);
    }
    return queue;
}

void Reception::DropGoneCustomers()
{
    std::erase_if(_customerQueue, [](const platform::Ref<Customer>& c) { return c.Get() == nullptr; });
}

void Reception::DescribeFields(platform::FieldList<Reception>& fields)
{
    fields.Add("_orderPoints", &Reception::_orderPoints)
        .Property("OrderIsFull", &Reception::OrderIsFull)
        .Property("QueueLength", [](const Reception& r) { return static_cast<int>(r.Queue().size()); });
}

} // namespace Game
