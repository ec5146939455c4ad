// Scales a PNG to a given size, smoothly, for the screenshots in docs/screenshots.
//   screenshot_scale <in.png> <out.png> <width> <height>

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: screenshot_scale <in.png> <out.png> <width> <height>\n");
        return 2;
    }
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const QImage in(QString::fromLocal8Bit(argv[1]));
    if (in.isNull() || w <= 0 || h <= 0) {
        std::fprintf(stderr, "screenshot_scale: cannot read %s or bad size\n", argv[1]);
        return 1;
    }
    const QImage out = in.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    if (!out.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "screenshot_scale: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
