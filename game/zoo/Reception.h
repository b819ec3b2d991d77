#pragma once
// The reception desk's queue: where new visitors wait.
//   Reception - a row of queue points, front first; a visitor added to the queue walks to the
//               point of its place, and the queue is full when every point is taken
//
// So far the desk holds only its queue: serving the front visitor (the desk's zone, its progress
// bar, the receptionist and the ticket money) comes with the desk's interaction zone.
//
// A queued visitor whose object is gone (removed some other way) no longer holds a place: it is
// dropped from the queue, so one lost visitor never blocks the desk for good.

#include <deque>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace platform {
class SceneObject;
}

namespace Game {

class Customer;

class Reception : public platform::ComponentOf<Reception> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Reception>& fields);

    // --- Configuration ---
    std::vector<platform::Ref<platform::SceneObject>> _orderPoints; // the queue points, front first; their number is the capacity

    // --- Queue ---
    // Every queue point is taken.
    bool OrderIsFull() const;
    // Sends `customer` to the point of the next free place and queues it; false (nothing
    // changed) when the queue is full or there is no visitor.
    bool TryAddCustomerToQueue(Customer* customer);
    // The live visitors in the queue, front first.
    std::vector<Customer*> Queue() const;

private:
    void DropGoneCustomers();

    std::deque<platform::Ref<Customer>> _customerQueue; // front first
};

} // namespace Game
