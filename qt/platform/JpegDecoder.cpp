#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's default would end the process; jump back to the decoder instead.
[[noreturn]] void failDecoding(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// Warnings (such as data ending early) are counted, not printed; a picture
// that raised any is treated as damaged.
void noteMessage(j_common_ptr info, int level)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    if (level < 0 && errors->base.num_warnings++ == 0)
        errors->base.format_message(info, errors->message);
}

struct Decoding {
    QByteArrayView data;
    QImage image;
    QString error;
};

// Everything that must survive a jump back lives in `job`, outside this
// frame; the locals here have no destructors for the jump to skip.
bool run(Decoding &job)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failDecoding;
    errors.base.emit_message = noteMessage;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        job.image = QImage();
        job.error = QString::fromLatin1(errors.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(job.data.data()),
                 static_cast<unsigned long>(job.data.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > MaxJpegSide || info.image_height > MaxJpegSide) {
        jpeg_destroy_decompress(&info);
        job.error = QStringLiteral("The picture is too large");
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    job.image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                       QImage::Format_RGB888);
    if (job.image.isNull()) {
        jpeg_destroy_decompress(&info);
        job.error = QStringLiteral("Not enough memory for the picture");
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = job.image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const bool clean = errors.base.num_warnings == 0;
    if (!clean) {
        job.image = QImage();
        job.error = QString::fromLatin1(errors.message);
    }
    jpeg_destroy_decompress(&info);
    return clean;
}
}  // namespace

QImage decodeJpeg(QByteArrayView data, QString *error)
{
    Decoding job{data, {}, {}};
    if (data.isEmpty())
        job.error = QStringLiteral("No picture data");
    else
        run(job);
    if (error)
        *error = job.error;
    return job.image;
}
