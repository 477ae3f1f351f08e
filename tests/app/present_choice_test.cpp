// How the window is asked to show its frames: --present, else the
// environment, else the machine decides.
#include "app/present_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Runs AskedPresentPath over pairs of option and environment values, checking the path returned
// and whether a warning was filled in. An empty option lets the environment decide, and nullopt
// leaves the choice open.
TEST(PresentChoice, TheOptionWinsOverTheEnvironmentWhichWinsOverTheMachine) {
    struct Case {
        const char* option;
        // nullptr is a variable that is not set; it must act like an empty one.
        const char* environment;
        std::optional<PresentPath> asked;
        bool warned;
    };
    const Case cases[] = {
        {"surface", "renderer", PresentPath::Surface, false},
        {"renderer", "surface", PresentPath::Renderer, false},
        {"renderer", "nonsense", PresentPath::Renderer, false},
        {"", "surface", PresentPath::Surface, false},
        {"", "RENDERER", PresentPath::Renderer, false},
        {"", "", std::nullopt, false},
        {"", nullptr, std::nullopt, false},
        {"", "gpu", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " / " + (c.environment ? c.environment : "(unset)"));
        std::string warning;
        EXPECT_EQ(AskedPresentPath(c.option, c.environment, warning), c.asked);
        // 'nonsense' behind a valid option gives no warning, while 'gpu' with no option does.
        EXPECT_EQ(!warning.empty(), c.warned) << warning;
    }
}

}  // namespace
