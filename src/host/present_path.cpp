/*
 * Matches text against fixed lower-case words to choose between the two ways of showing frames and
 * to tell software OpenGL from a GPU. Both readers of text go through Lower first, so case never
 * matters.
 */
#include "host/present_path.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<PresentPath> PresentPathNamed(std::string_view value) {
    const std::string name = Lower(value);
    if (name == "surface") return PresentPath::Surface;
    if (name == "renderer") return PresentPath::Renderer;
    return std::nullopt;
}

std::string_view PresentPathName(PresentPath path) {
    return path == PresentPath::Surface ? "surface" : "renderer";
}

bool SoftwareGlRenderer(std::string_view glRenderer) {
    // Mesa's rasterisers, the GL-on-Vulkan layer over Mesa's software
    // Vulkan, VMware's and VirtualBox's stand-ins, and Windows' own.
    static constexpr std::string_view software[] = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe",
        "svga3d", "chromium", "microsoft basic render",
    };
    const std::string name = Lower(glRenderer);
    // A renderer that gives no name counts as software.
    if (name.empty()) return true;
    // A listed word may stand anywhere in the name, and must be lower case to match.
    return std::any_of(std::begin(software), std::end(software),
                       [&](std::string_view word) { return name.find(word) != std::string::npos; });
}
