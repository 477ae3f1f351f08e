// Which way the window host shows its frames. With a real GPU, SDL's
// accelerated renderer draws the picture as a texture. Without one, that
// renderer is OpenGL rasterised by the processor, which redraws the whole
// window for every frame and brings a compiler library along; the game
// then writes the changed pixels straight into the window instead. These
// are the SDL-free parts of the choice.
#pragma once

#include <optional>
#include <string_view>

enum class PresentPath { Surface, Renderer };

// The path named by --present or ROTORCAVE_PRESENT ("surface" or
// "renderer", in any case); nothing when the value names neither (or is
// empty).
std::optional<PresentPath> PresentPathNamed(std::string_view value);

std::string_view PresentPathName(PresentPath path);

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that
// runs on the processor, or one that stands in for a GPU without being
// one (a virtual machine's), rather than a real GPU.
bool SoftwareGlRenderer(std::string_view glRenderer);
