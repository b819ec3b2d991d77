// The input handler: pointer clicks and drags on its object as events.
#include "UiLibraryFixture.h"
#include "ui_library/utils/InputHandler.h"

namespace Sendrik::UI::Utils::testing {
namespace {

using platform::PointerEventData;
using platform::testing::Calls;

class UiInputHandler : public Sendrik::UI::testing::UiLibraryTest {
protected:
    // Left to each test to call, so that a test can send input before anyone subscribes.
    void Listen()
    {
        handler->OnPointerClickEvent.Add([this](const PointerEventData& d) { Note("click", d); });
        handler->OnBeginDragEvent.Add([this](const PointerEventData& d) { Note("begin", d); });
        handler->OnDragEvent.Add([this](const PointerEventData& d) { Note("drag", d); });
        handler->OnEndDragEvent.Add([this](const PointerEventData& d) { Note("end", d); });
    }
    // Fills both lists together. Take() empties calls but not positions, so tests look only at the
    // last position.
    void Note(const char* what, const PointerEventData& data)
    {
        calls.push_back(what);
        positions.push_back(data.position);
    }

    InputHandler* handler = MakeElement("Pad").AddComponent<InputHandler>();
    std::vector<glm::vec2> positions;
};

TEST_F(UiInputHandler, RaisesClickAndDragEventsWithThePointerData)
{
    Listen();
    Tap({50, 50});
    EXPECT_EQ(Take(), Calls{"click"});
    EXPECT_EQ(positions.back(), glm::vec2(50, 50));

    // The press alone raises nothing. The first move raises both begin and drag, the second only
    // drag, and the release raises end with the last pointer position but no click.
    Press({20, 20});
    Move({60, 20});
    Move({80, 30});
    Release();
    EXPECT_EQ(Take(), (Calls{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(positions.back(), glm::vec2(80, 30));
}

TEST_F(UiInputHandler, WithoutSubscribersNotificationsGoNowhere)
{
    // A full click and drag with nobody subscribed must neither fail nor be kept for later
    // delivery.
    Tap({50, 50});
    Press({20, 20});
    Move({60, 20});
    Release();
    Listen(); // subscribing later hears only what comes later
    EXPECT_EQ(Take(), Calls{});
    Tap({50, 50});
    EXPECT_EQ(Take(), Calls{"click"});
}

} // namespace
} // namespace Sendrik::UI::Utils::testing
