// The UI tween shortcuts: what each moves, where it ends, and that it goes with its component.
#include <functional>
#include <memory>
#include <string>

#include "UiFixture.h"
#include "ui/CanvasGroup.h"
#include "ui/Material.h"
#include "ui/UiTweens.h"

namespace platform::testing {
namespace {

// One element carries all that the shortcuts move: a RectTransform at {10, 20} sized {100, 50}, an
// Image and a CanvasGroup. Time passes only through Frames(), so a tween's progress is set by the
// number of frames run.
class UiTweens : public UiTest {
protected:
    void Frames(int count)
    {
        // The tests count on 60 frames to the second: 30 frames cover a tween of 0.5 seconds.
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    // Each of these is built from the ones above it, so the order matters. MakeTarget has already
    // given the element the RectTransform that `rect` looks up.
    Tweens& tweens = engine.GetTweens();
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeTarget("Element", canvas->Owner(), {10, 20}, {100, 50});
    SceneObject& element = image->Owner();
    RectTransform* rect = element.GetComponent<RectTransform>();
    CanvasGroup* group = element.AddComponent<CanvasGroup>();
};

TEST_F(UiTweens, EachMovesItsPropertyFromWhereItIsToTheEnd)
{
    struct Case {
        const char* name;
        // Held as a function so that the tween is made inside the loop, after the properties are
        // reset, and starts from the values in `start`.
        std::function<Tween()> make;
        std::function<glm::vec2()> read; // the property, as one or two numbers
        glm::vec2 start, end;
    };
    // A single number is spread over both components of a vec2, so one comparison serves numbers
    // and positions alike. The x and y cases read the whole position, which also shows that the
    // other coordinate stays put.
    const Case cases[] = {
        {"graphic alpha", [&] { return Fade(tweens, *image, 0.2f, 0.5f); }, [&] { return glm::vec2(image->color.a); },
         glm::vec2(1.0f), glm::vec2(0.2f)},
        {"canvas group alpha", [&] { return Fade(tweens, *group, 0.0f, 0.5f); }, [&] { return glm::vec2(group->alpha); },
         glm::vec2(1.0f), glm::vec2(0.0f)},
        {"fill amount", [&] { return FillAmount(tweens, *image, 0.25f, 0.5f); },
         [&] { return glm::vec2(image->FillAmount()); }, glm::vec2(1.0f), glm::vec2(0.25f)},
        {"anchored position", [&] { return AnchorPos(tweens, *rect, {-30, 40}, 0.5f); },
         [&] { return rect->anchoredPosition; }, {10, 20}, {-30, 40}},
        {"anchored x, y kept", [&] { return AnchorPosX(tweens, *rect, 70, 0.5f); }, [&] { return rect->anchoredPosition; },
         {10, 20}, {70, 20}},
        {"anchored y, x kept", [&] { return AnchorPosY(tweens, *rect, -5, 0.5f); }, [&] { return rect->anchoredPosition; },
         {10, 20}, {10, -5}},
        {"size delta", [&] { return SizeDelta(tweens, *rect, {0, 0}, 0.5f); }, [&] { return rect->sizeDelta; },
         {100, 50}, {0, 0}},
        {"material float", [&] { return MaterialFloat(tweens, *image, "_GrayscaleAmount", 1.0f, 0.5f); },
         [&] { return glm::vec2(image->material->GetFloat("_GrayscaleAmount")); }, glm::vec2(0.0f), glm::vec2(1.0f)},
    };
    for (const Case& c : cases) {
        // The cases share one element and each leaves its property at the end value, so all are
        // put back first. The new material drops the float set by an earlier case.
        image->color.a = 1.0f;
        group->alpha = 1.0f;
        image->SetFillAmount(1.0f);
        rect->anchoredPosition = {10, 20};
        rect->sizeDelta = {100, 50};
        image->material = std::make_shared<Material>();

        // Linear easing makes the halfway value the plain mean: alpha from 1 to 0.2 reads 0.6
        // after 15 frames, and the position from {10, 20} to {-30, 40} reads {-10, 30}.
        Tween tween = c.make().SetEase(Ease::Linear);
        Frames(15);
        ExpectNear(c.read(), (c.start + c.end) * 0.5f, std::string(c.name) + ", halfway");
        Frames(15);
        ExpectNear(c.read(), c.end, std::string(c.name) + ", at the end");
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(UiTweens, EndsSilentlyWhenItsComponentOrObjectIsDestroyed)
{
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> destroy;
    };
    const Case cases[] = {
        {"the component", [&](SceneObject& o) { world.Destroy(o.GetComponent<Image>()); }},
        {"the object", [&](SceneObject& o) { world.Destroy(&o); }},
    };
    for (const Case& c : cases) {
        SceneObject& doomed = MakeTarget(c.name, canvas->Owner(), {0, 0}, {10, 10})->Owner();
        int completions = 0;
        // This tween would need 60 frames. Its target goes after 10 and 70 more follow, well past
        // the end, so a completion that was merely late would still be counted.
        Tween tween = Fade(tweens, *doomed.GetComponent<Image>(), 0.0f, 1.0f).OnComplete([&] { ++completions; });
        Frames(10);
        // `doomed` must not be used after this call, since one of the cases destroys the object
        // itself.
        c.destroy(doomed);
        Frames(70);
        EXPECT_FALSE(tween.IsActive()) << c.name;
        EXPECT_EQ(completions, 0) << c.name;
    }
}

TEST_F(UiTweens, MaterialFloatMovesTheMaterialTheGraphicHeldWhenMade)
{
    // The local pointer keeps the first material alive after the swap, so its value can still be
    // read.
    auto shared = std::make_shared<Material>();
    image->material = shared;
    MaterialFloat(tweens, *image, "_GrayscaleAmount", 1.0f, 0.5f);
    image->material = std::make_shared<Material>(); // swapped while the tween runs
    Frames(30);
    // Compared without a tolerance: the tween has to land on its end value, not just near it.
    EXPECT_EQ(shared->GetFloat("_GrayscaleAmount"), 1.0f);
    EXPECT_FALSE(image->material->HasFloat("_GrayscaleAmount"));

    // With no material there is nothing to move, and the call returns an empty tween.
    image->material = nullptr;
    EXPECT_TRUE(MaterialFloat(tweens, *image, "_GrayscaleAmount", 1.0f, 0.5f).IsEmpty());
}

} // namespace
} // namespace platform::testing
