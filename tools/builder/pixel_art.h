// Small pictures kept as pixel-art text: a legend that gives each character
// a colour number, then one line of characters for each row of the picture.
//
//   # comment lines start with a hash
//   size 19 6
//   colour . 7   light grey
//   colour k 0   black
//   pixels
//   ..kkkk.............
//   ...
#pragma once

#include <string>

#include "bmp_writer.h"

// Reads the text of a pixel-art file. On a fault, returns false and says in
// `error` which line is wrong and why.
bool ParsePixelArt(const std::string& text, Picture& picture, std::string& error);

// The picture turned left for right (the helicopter and the rocket facing
// the other way).
Picture MirrorPicture(const Picture& picture);
