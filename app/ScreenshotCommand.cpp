#include "ScreenshotCommand.h"

#include <filesystem>
#include <memory>
#include <string>

#include "Presenter.h"
#include "engine/Engine.h"
#include "render/gl/OffscreenContext.h"
#include "render/gl/Picture.h"
#include "scenario/Scenario.h"

namespace app {

namespace {

// The context and the drawing of one engine, made when first needed.
struct OffscreenDrawing {
    const platform::Engine* engine = nullptr;
    std::unique_ptr<platform::OffscreenContext> context;
    std::unique_ptr<Presenter> presenter;

    // Draws the engine's frame at `size` and writes it; the error text when it can't.
    std::string DrawAndSave(platform::Engine& forEngine, glm::ivec2 size, const std::filesystem::path& file)
    {
        try {
            if (!context) {
                context = std::make_unique<platform::OffscreenContext>(size.x, size.y);
            } else {
                context->MakeCurrent();
                if (context->Size() != size) context->Resize(size.x, size.y);
            }
            // A presenter serves one engine: a script run on another engine gets its own.
            if (engine != &forEngine) {
                presenter.reset();
                presenter = std::make_unique<Presenter>(forEngine);
                engine = &forEngine;
            }
        } catch (const std::exception& e) {
            return e.what();
        }
        presenter->Draw(size);
        std::string error;
        if (!platform::WritePng(file, platform::ReadFramebuffer(size.x, size.y), error)) return error;
        return {};
    }
};

} // namespace

void AddScreenshotCommand(platform::ScenarioCommands& commands)
{
    auto drawing = std::make_shared<OffscreenDrawing>();
    commands.Add("screenshot", "screenshot FILE", [drawing](const std::vector<std::string>& args) -> platform::ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        if (args[0].empty()) throw platform::ScenarioSyntaxError("a screenshot needs a file name");
        const std::filesystem::path file = args[0];
        return [drawing, file](platform::ScenarioContext& c) {
            platform::Engine& engine = c.GetEngine();
            const glm::ivec2 size(engine.GetUi().ScreenSize());
            const std::string error = drawing->DrawAndSave(engine, size, file);
            return error.empty() ? platform::CheckResult::Held() : platform::CheckResult::Failed("no screenshot: " + error);
        };
    });
}

} // namespace app
