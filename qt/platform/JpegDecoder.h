// Decodes a JPEG picture held in memory with libjpeg. Damaged or unsupported
// data gives a null image and a message; it never ends the program.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// Pictures larger than this on either side are refused rather than allocated.
inline constexpr int MaxJpegSide = 8192;

// An RGB888 image, or a null image with *error set.
QImage decodeJpeg(QByteArrayView data, QString *error = nullptr);
