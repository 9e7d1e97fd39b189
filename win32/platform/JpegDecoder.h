// Decodes a JPEG picture held in memory with the system's image codecs
// (Windows Imaging Component) into a bitmap the window can show.
#pragma once

#include <windows.h>

#include <cstddef>

// Pictures larger than this on either side are refused rather than allocated.
inline constexpr UINT MaxJpegSide = 8192;

// A 32-bit top-down DIB section, or null when the data cannot be decoded.
HBITMAP decodeJpeg(const void *data, std::size_t size);
