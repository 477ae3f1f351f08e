// What the tests of files and exit look for in the console's echo.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Passes when `text` holds `part`; shows both when it does not.
inline ::testing::AssertionResult Holds(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" does not hold \"" << part << "\"";
}
