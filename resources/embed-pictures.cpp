// Writes a C++ source file that holds small pictures as ready pixels
// (premultiplied ARGB, one 32-bit word a pixel, rows packed), each behind a
// function returning a QImage over them. The program then shows its icon and
// button glyphs without an image decoder: Qt's decoder path would load every
// installed image-format plug-in at start-up just to read three tiny PNGs.
// Usage: embed-pictures OUTPUT.cpp HEADER NAME=PICTURE [NAME=PICTURE ...]
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp HEADER NAME=PICTURE...\n", argv[0]);
        return 2;
    }
    QString code;
    QTextStream out(&code);
    out << "// Made by embed-pictures from the pictures named below; do not edit.\n"
        << "#include \"" << argv[2] << "\"\n\n";
    for (int i = 3; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            std::fprintf(stderr, "embed-pictures: expected NAME=PICTURE, got %s\n", argv[i]);
            return 2;
        }
        const QString name = argument.left(equals);
        const QString path = argument.mid(equals + 1);
        QImage image(path);
        if (image.isNull()) {
            std::fprintf(stderr, "embed-pictures: cannot read %s\n", qPrintable(path));
            return 1;
        }
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        out << "// " << QFileInfo(path).fileName() << ", " << image.width() << " x "
            << image.height() << "\n"
            << "static const unsigned int " << name << "Pixels[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out << (x % 6 == 0 ? "\n    " : " ") << "0x"
                    << QString::number(row[x], 16).rightJustified(8, QLatin1Char('0')) << "u,";
        }
        out << "\n};\n\n"
            << "QImage " << name << "()\n{\n"
            << "    return QImage(reinterpret_cast<const uchar *>(" << name << "Pixels), "
            << image.width() << ", " << image.height() << ", " << image.width() * 4
            << ", QImage::Format_ARGB32_Premultiplied);\n}\n\n";
    }
    out.flush();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(code.toUtf8()) < 0
        || !file.flush()) {
        std::fprintf(stderr, "embed-pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
