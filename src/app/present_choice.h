// How the window shows its frames, as the player asked for it: --present,
// or else ROTORCAVE_PRESENT in the environment; neither, and the window
// decides by the machine it finds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/present_path.h"

// `option` is --present's value (empty when not given), `environment`
// ROTORCAVE_PRESENT's (null when not set). `warning` says why an
// environment value that names neither way is passed over.
std::optional<PresentPath> AskedPresentPath(std::string_view option, const char* environment,
                                            std::string& warning);
