// The notes over the window's picture: painted into the rows they cover and
// nowhere else, in a font that has every letter they use.
#include "host/overlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each channel is 0xAA, and a quarter of that, rounded down, is 0x2A: the darkened colour looked
// for below.
constexpr uint32_t Grey = 0xFFAAAAAA;

std::vector<uint32_t> GreyPicture() { return std::vector<uint32_t>(PictureWidth * PictureHeight, Grey); }

TEST(WindowNotes, EveryNoteHasItsLettersAndFitsThePicture) {
    // The numbered file name stands for a long note, the empty one for the shortest form of the
    // screenshot note.
    std::vector<std::string> notes{PauseNoteText(), PauseHintText(),
                                   ScreenshotNoteText("Rotor Cave 2026-12-25 14-03-07 12.png"), ScreenshotNoteText("")};
    for (int volume = 0; volume <= 100; volume += 10) notes.push_back(VolumeNoteText(volume));
    for (const std::string& note : notes) {
        SCOPED_TRACE(note);
        EXPECT_TRUE(NoteFontHas(note));
        // All the notes are measured at the volume note's row, wherever they are shown. x + w is
        // one past the last column, so it may equal PictureWidth.
        const PictureRect box = NoteBox(note, VolumeNoteRow);
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.w, PictureWidth);
        EXPECT_LE(box.y + box.h, PictureHeight);
    }
    EXPECT_EQ(PauseNoteText(), "Пауза — Pause");
    EXPECT_EQ(PauseHintText(), "любая клавиша — any key");
    // The hint's band starts where the pause note's ends.
    const PictureRect pause = NoteBox(PauseNoteText(), PauseNoteRow), hint = NoteBox(PauseHintText(), PauseHintRow);
    // y + h is the first row below the pause note, so the two bands touch without a gap or a
    // shared row.
    EXPECT_EQ(pause.y + pause.h, hint.y);
    EXPECT_EQ(VolumeNoteText(70), "Громкость 70 % — Volume 70 %");
    // The letters are all in the font, as the pause note uses them; the exclamation mark is not,
    // and one missing character is enough for a no.
    EXPECT_FALSE(NoteFontHas("Пауза!"));
}

TEST(WindowNotes, ANoteDarkensItsBoxWritesInWhiteAndLeavesTheRestAlone) {
    std::vector<uint32_t> picture = GreyPicture();
    const std::string note = PauseNoteText();
    // The rows are inclusive, hence PictureHeight - 1, and the pitch is in bytes, four to a pixel.
    PaintNote(note, PauseNoteRow, 0, PictureHeight - 1, reinterpret_cast<uint8_t*>(picture.data()),
              PictureWidth * 4);
    const PictureRect box = NoteBox(note, PauseNoteRow);
    int ink = 0, dark = 0;
    for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x) {
            const uint32_t pixel = picture[static_cast<size_t>(y) * PictureWidth + x];
            const bool inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
            if (!inside) {
                ASSERT_EQ(pixel, Grey) << x << "," << y;
                continue;
            }
            // A comparison adds 1 or 0. A pixel of any third colour is counted in neither sum.
            ink += pixel == 0xFFFFFFFF;
            dark += pixel == 0xFF2A2A2A;
        }
    }
    EXPECT_GT(ink, 13 * 20);  // thirteen characters, a few pixels each
    // With the two counts filling the box exactly, each pixel in it is either full white or the
    // darkened grey; letters have no blended edges.
    EXPECT_EQ(ink + dark, box.w * box.h);
}

TEST(WindowNotes, ABandOfRowsGetsJustItsPartOfTheNote) {
    // Painted whole, and band by band as the changed rows of frames come.
    std::vector<uint32_t> whole = GreyPicture(), banded = GreyPicture();
    const std::string note = VolumeNoteText(40);
    PaintNote(note, VolumeNoteRow, 0, PictureHeight - 1, reinterpret_cast<uint8_t*>(whole.data()),
              PictureWidth * 4);
    // Bands of seven rows, 0 to 6, 7 to 13 and so on, without gap or overlap. 480 is not a
    // multiple of 7, so the last band starts at 476 and is cut to end at 479.
    for (int first = 0; first < PictureHeight; first += 7) {
        const int last = std::min(first + 6, PictureHeight - 1);
        // The pointer is to row `first` of the picture, not to its top, as with PaintRows. Bands
        // that miss the note must come back unchanged, and one that cuts through a letter must
        // paint just its rows of it.
        PaintNote(note, VolumeNoteRow, first, last,
                  reinterpret_cast<uint8_t*>(banded.data() + static_cast<size_t>(first) * PictureWidth),
                  PictureWidth * 4);
    }
    EXPECT_EQ(banded, whole);
}

}  // namespace
