# The web build's settings, read before any target is made.
# The game ends through an exception (Halt), which the page must catch.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the page's file system holds the fonts; web/pack_data.sh packs them
# there from the system's Hershey files, our own extra glyphs and the
# console font, unpacked (see zlib/zlib.h). When the fonts travel in the
# game's own data, these lines go and the data package brings them.
set(PLATFORM_HERSHEY_DIR "/fonts/hershey")
set(PLATFORM_FONT_EXTRA_DIR "/fonts/extra")
set(PLATFORM_CONSOLE_FONT "/fonts/console.psf")
