// Checks that the text on a drawn page keeps clear of the screen's edges
// and of every panel's rim: PanelTextClearance pixels inside the rim, and
// as many outside it. The page is drawn twice, with its text and without,
// and the pixels that differ are its text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "menu_pictures.h"

// `draw` draws the page and returns its picture; `firstRow` is the screen
// row of the picture's first row (1 for a full-screen picture loaded at
// (0, 0), the panels of the plates stand in their own pictures: 0).
// Returns one fault a panel the text comes too close to, empty when none.
std::vector<std::string> CheckTextMargins(const std::string& page, const std::function<Picture()>& draw,
                                          const std::vector<PanelBox>& panels, int firstRow, bool fullScreen);
