// How a window picks its renderer on the machine at hand: the device check that spares a machine
// without a GPU the probe of a GPU renderer, and (under xvfb-run, where Mesa's GL driver opens when
// it is installed) what the probe leaves loaded.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <link.h>
#include <sys/stat.h>

#include "EngineFixture.h"
#include "SdlRenderBackend.h"

using cocos2d::SdlRenderBackend;

namespace {

TEST(GpuDeviceTest, OnlyADrmOrNvidiaDeviceNodeCountsAsAGpu)
{
    struct Case {
        const char* label;
        std::vector<std::string> dirs;
        std::vector<std::string> files;
        bool gpu;
    };
    const Case cases[] = {
        {"no /dev/dri at all", {}, {"null"}, false},
        {"an empty /dev/dri", {"dri"}, {}, false},
        {"only the by-path links", {"dri", "dri/by-path"}, {}, false},
        {"a render node", {"dri"}, {"dri/renderD128"}, true},
        {"a display card without a render node", {"dri"}, {"dri/card0"}, true},
        {"NVIDIA's control node", {}, {"nvidiactl"}, true},
        {"a GPU's node under another name only", {}, {"nvidia-uvm"}, false},
    };
    for (const Case& c : cases) {
        const std::string dev = makeTempDir("ft-dev-");
        for (const std::string& dir : c.dirs)
            ASSERT_EQ(0, mkdir((dev + "/" + dir).c_str(), 0755));
        for (const std::string& file : c.files)
            std::ofstream(dev + "/" + file).put('\0');
        EXPECT_EQ(c.gpu, SdlRenderBackend::hasGpuDevice(dev.c_str())) << c.label;
        removeTree(dev);
    }
    EXPECT_FALSE(SdlRenderBackend::hasGpuDevice("/nonexistent-dev")) << "a missing directory holds no device";
}

// The GL libraries loaded in this process right now (libglvnd's, Mesa's driver and vendor library).
std::vector<std::string> loadedGlDriver()
{
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string::npos || name.find("libGLX_mesa") != std::string::npos ||
                name.find("libEGL_mesa") != std::string::npos)
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &found);
    return found;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + " ";
    return text;
}

// A real X display (CTest runs this suite under xvfb-run); elsewhere it is skipped. The video
// subsystem is started once for the suite, as the game does: SDL 2.26 cannot start x11 again once
// it has unloaded Xlib.
class RendererChoiceOnX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!std::getenv("DISPLAY") || !driver || std::string(driver) != "x11") {
            ASSERT_EQ(nullptr, std::getenv("FT_REQUIRE_X11")) << "no X display under xvfb-run";
            GTEST_SKIP() << "needs an X display (run by CTest under xvfb-run)";
        }
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
        }
    }
    // A window as the view makes it, drawn into once by a renderer of the given choice.
    bool drawOnce(SdlRenderBackend::Choice choice, bool& accelerated)
    {
        SDL_Window* window = SDL_CreateWindow("Five Tigers test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320,
                                              200, SDL_WINDOW_RESIZABLE);
        if (!window)
            return false;
        std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::createForWindow(window, choice);
        const bool drawn = backend != nullptr;
        if (backend) {
            accelerated = backend->isAccelerated();
            backend->beginFrame(cocos2d::ccc4(10, 20, 30, 255));
            backend->endFrame();
            backend.reset();
        }
        SDL_DestroyWindow(window);
        return drawn;
    }
};

TEST_F(RendererChoiceOnX11Test, AutomaticChoiceWithoutAGpuDeviceLoadsNoGlDriver)
{
    if (SdlRenderBackend::hasGpuDevice())
        GTEST_SKIP() << "this machine has a GPU device: the automatic choice tries it";
    ASSERT_TRUE(loadedGlDriver().empty()) << "loaded before the test: " << joined(loadedGlDriver());
    bool accelerated = true;
    ASSERT_TRUE(drawOnce(SdlRenderBackend::Choice::Automatic, accelerated));
    EXPECT_FALSE(accelerated);
    EXPECT_TRUE(loadedGlDriver().empty()) << "the automatic choice opened a GL driver: " << joined(loadedGlDriver());
}

// The leak check of a sanitizer build runs when the process ends: a driver unloaded before then
// would turn whatever it still holds into leaks from an unknown module. (Last in the suite: it
// ends the video subsystem.)
TEST_F(RendererChoiceOnX11Test, ForcedGpuRendererDrawsAndItsDriverOutlivesTheVideoSubsystem)
{
    bool accelerated = false;
    ASSERT_TRUE(drawOnce(SdlRenderBackend::Choice::Accelerated, accelerated)) << "a window that cannot draw at all";
    const std::vector<std::string> driver = loadedGlDriver();
    if (accelerated) {
        EXPECT_FALSE(driver.empty()) << "an accelerated renderer without a GL driver loaded";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(joined(driver), joined(loadedGlDriver())) << "the GL driver was unloaded before the leak check";
#endif
}

} // namespace
