// Floating texts: shown at once, faded out by their element, returned to their pool once
// transparent.
#include <string>

#include "UiLibraryFixture.h"
#include "framework/pooling/Pool.h"
#include "framework/pooling/PoolableElement.h"
#include "ui/Text.h"
#include "ui_library/ui/BaseUIElement.h"
#include "ui_library/ui/FloatingText.h"
#include "ui_library/ui/GraphicAnimations.h"

namespace Sendrik::UI::testing {
namespace {

// A pool of one popup: a label faded in at once and out in 0.5 s by its element.
class FloatingTextTest : public UiLibraryTest {
protected:
    // Wires the parts on the template, not on a live popup. fadeOut is kept as a member so that a
    // test can change the fade before Take() makes the pool, while the show animation needs no
    // handle because no test changes it.
    FloatingTextTest()
    {
        popup->AddComponent<platform::RectTransform>();
        popup->AddComponent<platform::Text>();
        popup->AddComponent<Tovrin::Pooling::PoolableElement>();
        auto* in = popup->AddComponent<FadeGraphicAnimation>();
        in->_endAlpha = 1.0f;
        fadeOut = popup->AddComponent<FadeGraphicAnimation>();
        auto* element = popup->AddComponent<BaseUIElement>();
        element->_showAnimations = {in};
        element->_hideAnimations = {fadeOut};
        popup->AddComponent<FloatingText>();
    }

    // Takes the popup from its pool.
    FloatingText& Take()
    {
        // The pool hands out a copy of the template, so changes to popup must come before this
        // line, and checks afterwards must read object rather than popup.
        pool = Tovrin::Pooling::Pool::Create(*popup, 1, "Popups");
        object = pool->Get();
        return *object->GetComponent<FloatingText>();
    }
    float Alpha() const { return object->GetComponent<platform::Text>()->color.a; }
    // Asks for both signs of a return: the object is switched off, and the pool of one holds it
    // again. Call it only after Take(), since pool and object are null until then.
    bool Returned() const { return !object->ActiveSelf() && pool->InactiveItems().size() == 1; }

    platform::SceneObject* popup = world.CreateTemplate("Popup");
    FadeGraphicAnimation* fadeOut = nullptr;
    Tovrin::Pooling::Pool* pool = nullptr;
    platform::SceneObject* object = nullptr;
};

TEST_F(FloatingTextTest, PlayShowsAtOnceFadesOutAndReturnsOnTheFrameAfterTransparent)
{
    FloatingText& text = Take();
    // The colour passed in has alpha 0, so the 1.0 read back below can only come from the show
    // animation, which ends at alpha 1.
    text.Play("+5", {1, 0.8f, 0, 0});
    EXPECT_EQ(text.Text(), "+5");
    EXPECT_EQ(Alpha(), 1.0f) << "shown at once";
    // Frames last 1/60 s, so 30 of them cover the 0.5 s fade exactly.
    Frames(30);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(object->ActiveSelf()) << "the fade ended after this frame's update";
    // The text sees the transparent label only in its next update, which is why the return takes a
    // 31st frame.
    engine.Frame();
    EXPECT_TRUE(Returned());
}

TEST_F(FloatingTextTest, PlayAgainRestartsTheShowAndTheFade)
{
    FloatingText& text = Take();
    text.Play();
    // The second Play comes 20 frames into the first fade. 20 more frames make 40, past the 30 the
    // first fade needed, so a popup still out proves the restart. The last 11 bring the second run
    // to 31: 30 of fade and one for the return.
    Frames(20);
    text.Play();
    EXPECT_EQ(Alpha(), 1.0f);
    Frames(20);
    EXPECT_FALSE(Returned()) << "the fade started over";
    Frames(11);
    EXPECT_TRUE(Returned());
}

TEST_F(FloatingTextTest, ALabelThatNeverBecomesTransparentStays)
{
    // Set on the template before Take() so the copy gets it. The label ends almost invisible but
    // not at zero, and 120 frames, four times the fade, show that finishing the fade is not enough
    // for a return.
    fadeOut->_endAlpha = 0.01f;
    Take().Play();
    Frames(120);
    EXPECT_FALSE(Returned());
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(FloatingTextTest, TextColourAndPositionReachTheLabel)
{
    FloatingText& text = Take();
    text.Setup("+10", {0, 1, 0, 1});
    text.SetAnchoredPosition({12, 34});
    EXPECT_EQ(object->GetComponent<platform::Text>()->text, "+10");
    EXPECT_EQ(text.Color(), platform::Color(0, 1, 0, 1));
    EXPECT_EQ(object->GetComponent<platform::RectTransform>()->anchoredPosition, glm::vec2(12, 34));

    // Play with only a colour keeps the text from Setup, and Play with only a text replaces just
    // that.
    text.Play(platform::Color(1, 0, 0, 1));
    EXPECT_EQ(text.Color(), platform::Color(1, 0, 0, 1));
    EXPECT_EQ(text.Text(), "+10");
    text.Play(std::string("+20"));
    EXPECT_EQ(text.Text(), "+20");
}

TEST_F(FloatingTextTest, FoundByAPoolThatAddsItsMembershipLater)
{
    // Removing the membership from the template means the copy starts without one, so the text has
    // to find a membership that arrives after the copy was made. The 31 frames below are again the
    // fade and the return.
    world.Destroy(popup->GetComponent<Tovrin::Pooling::PoolableElement>());
    engine.Frame(); // the template has no membership now; the pool adds one to the copy
    Take().Play();
    Frames(31);
    EXPECT_TRUE(Returned());
}

TEST(FloatingTextAlone, WithoutItsPartsDoesNothing)
{
    // The bare object has no label, element, rect transform or pool. The setters have nothing to
    // write to, so the getters give an empty text and a zero colour instead of the values passed
    // to Play.
    platform::Engine engine{platform::EngineSettings{}};
    auto* text = engine.GetWorld().CreateObject("Bare")->AddComponent<FloatingText>();
    text->Play("+1", {1, 1, 1, 0});
    text->SetAnchoredPosition({1, 2});
    engine.Frame();
    EXPECT_EQ(text->Text(), "");
    EXPECT_EQ(text->Color(), platform::Color(0.0f));
}

} // namespace
} // namespace Sendrik::UI::testing
