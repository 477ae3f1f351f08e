/*
 * Draws a page with its text and again without, then tests each pixel that differs against the
 * screen's edge and the panels. The switch set by ShowText outlasts the call, so it is off for the
 * second drawing alone and on again afterwards.
 */
#include "page_check.h"

#include "canvas.h"

std::vector<std::string> CheckTextMargins(const std::string& page, const std::function<Picture()>& draw,
                                          const std::vector<PanelBox>& panels, int firstRow, bool fullScreen) {
    const Picture withText = draw();
    ShowText(false);
    const Picture without = draw();
    ShowText(true);
    std::vector<std::string> faults;
    // One flag a panel and a last one for the screen's edge, so a line of text gives one fault,
    // not one a pixel.
    std::vector<bool> reported(panels.size() + 1, false);
    const int c = PanelTextClearance;
    auto fault = [&](size_t which, int x, int y, const std::string& what) {
        if (reported[which]) return;
        reported[which] = true;
        faults.push_back(page + ": text at " + std::to_string(x) + "," + std::to_string(y) + " " + what);
    };
    for (int row = 0; row < withText.height; ++row) {
        for (int x = 0; x < withText.width; ++x) {
            if (withText.at(x, row) == without.at(x, row)) continue;
            const int y = row + firstRow;
            if (fullScreen && (x < c || y < c || x > 639 - c || y > 479 - c)) {
                fault(panels.size(), x, y, "is within " + std::to_string(c) + " px of the screen's edge");
            }
            for (size_t i = 0; i < panels.size(); ++i) {
                const PanelBox& p = panels[i];
                // Text more than 4 pixels outside a panel is ignored. Inside, it must be 5 + 4 = 9
                // pixels in: MenuBoard, from 80 to 560, takes text at x 89 to 551.
                const bool near = x >= p.x1 - c && x <= p.x2 + c && y >= p.y1 - c && y <= p.y2 + c;
                const int in = PanelRim + c;
                const bool onFace = x >= p.x1 + in && x <= p.x2 - in && y >= p.y1 + in && y <= p.y2 - in;
                if (near && !onFace) {
                    fault(i, x, y, "is within " + std::to_string(c) + " px of the rim of the panel at " +
                                       std::to_string(p.x1) + "," + std::to_string(p.y1));
                }
            }
        }
    }
    return faults;
}
