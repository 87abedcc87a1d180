#pragma once
// A quick decoder for the plain PNG files that the project's pictures are:
// RGBA of 8 bits a channel, not interlaced, holding no chunk but IHDR, IDAT
// and IEND. It gives the picture Qt's reader gives for them (the same format,
// pixels and resolution) in about half its time: the pixel data is inflated
// in one call by libdeflate, whose copies of long repeats (the most of a
// picture's data) are several times faster than zlib's, into the picture's
// own memory, then unfiltered and turned into Qt's pixels there in one pass.
// Every chunk's CRC and the zlib stream's checksum are checked as Qt's reader
// checks them.

#include <QImage>

#include <string_view>

// The picture in `bytes` when they are a plain PNG file that decodes whole;
// a null image for anything else (another kind of PNG or picture, a damaged
// or cut short file), which Qt's reader must then decide on.
QImage DecodePlainPng(std::string_view bytes);
