// A whole number read from the command line or the settings file.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// The number `text` is, when it is a whole number in [low, high] and nothing
// else stands around it.
inline std::optional<int> WholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}
