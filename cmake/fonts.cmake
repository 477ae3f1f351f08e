# The fonts travel with the game: the build copies the stroked font's Hershey
# files, our own extra Cyrillic glyphs and the VGA 8 x 16 console font, each
# with its notice, into the fonts folder of the built data, which is
# installed with the rest of it. The game reads its fonts from there only.
set(ROTORCAVE_BUILD_FONT_DIR "${ROTORCAVE_BUILD_DATA_DIR}/fonts")

set(font_sources
  "${ROTORCAVE_HERSHEY_DIR}/futural.jhf"
  "${ROTORCAVE_HERSHEY_DIR}/cyrillic.jhf"
  "${ROTORCAVE_HERSHEY_DIR}/cyrilc_1.jhf"
  "${CMAKE_SOURCE_DIR}/data/fonts/cyrillic-extra.jhf"
  "${CMAKE_SOURCE_DIR}/data/fonts/HERSHEY-COPYRIGHT"
  "${ROTORCAVE_CONSOLE_FONT}"
  "${ROTORCAVE_CONSOLE_FONT_NOTICES}/copyright"
  "${ROTORCAVE_CONSOLE_FONT_NOTICES}/copyright.fonts.gz")
# The names the game reads them by.
set(font_names
  futural.jhf cyrillic.jhf cyrilc_1.jhf cyrillic-extra.jhf HERSHEY-COPYRIGHT
  FullCyrSlav-VGA16.psf.gz CONSOLE-FONT-COPYRIGHT CONSOLE-FONT-COPYRIGHT.fonts.gz)

set(font_outputs)
set(font_copies)
foreach(source name IN ZIP_LISTS font_sources font_names)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing: the build copies it into the game data "
                        "(Debian: hershey-fonts-data, console-setup-linux; scripts/setup.sh)")
  endif()
  list(APPEND font_outputs "${ROTORCAVE_BUILD_FONT_DIR}/${name}")
  list(APPEND font_copies COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${ROTORCAVE_BUILD_FONT_DIR}/${name}")
endforeach()

add_custom_command(
  OUTPUT ${font_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ROTORCAVE_BUILD_FONT_DIR}"
  ${font_copies}
  DEPENDS ${font_sources}
  COMMENT "Copying the fonts into the game data")
add_custom_target(gamefonts ALL DEPENDS ${font_outputs})
