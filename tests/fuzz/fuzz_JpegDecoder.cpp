// Fuzzes the JPEG decoder: any bytes give an image or an error, never a
// crash, an exit or a hang.
#include "FuzzCheck.h"
#include "JpegDecoder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString error;
    const QImage image =
        decodeJpeg(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (image.isNull()) {
        FUZZ_REQUIRE(!error.isEmpty());
    } else {
        FUZZ_REQUIRE(error.isEmpty());
        FUZZ_REQUIRE(image.format() == QImage::Format_RGB888);
        FUZZ_REQUIRE(image.width() <= MaxJpegSide && image.height() <= MaxJpegSide);
    }
    return 0;
}
