// render_picture SVG SIZE OUT: renders the icon into a square picture at build time, JPEG or PNG by
// extension: a JPEG on white, a PNG on a transparent ground (the desktop's icons).

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_picture SVG SIZE OUT.jpg\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    const int size = QByteArray(argv[2]).toInt();
    if (!svg.isValid() || size <= 0) {
        std::fprintf(stderr, "render_picture: cannot read %s\n", argv[1]);
        return 1;
    }
    const bool png = QByteArray(argv[3]).toLower().endsWith(".png");
    QImage image(size, size, png ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(png ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[3]), nullptr, 92)) {
        std::fprintf(stderr, "render_picture: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
