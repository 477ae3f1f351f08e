/*
 * Chooses the present path: a given option wins over the environment, and only an environment
 * value that names no path sets a warning.
 */
#include "app/present_choice.h"

std::optional<PresentPath> AskedPresentPath(std::string_view option, const char* environment,
                                            std::string& warning) {
    warning.clear();
    // An option that names no path ends the search too, without a warning.
    if (!option.empty()) return PresentPathNamed(option);
    if (environment == nullptr || *environment == '\0') return std::nullopt;
    if (std::optional<PresentPath> path = PresentPathNamed(environment)) return path;
    warning = "ROTORCAVE_PRESENT=" + std::string(environment) +
              " is neither surface nor renderer; the machine decides";
    return std::nullopt;
}
