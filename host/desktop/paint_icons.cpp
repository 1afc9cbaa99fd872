// Writes the pictures that other programs read from files: paint_icons <application icon> <off> <on>

#include "platform/widgets/images.h"

#include <QGuiApplication>
#include <QPainter>

namespace {

// Paints the product icon on a transparent square of `size` pixels. The suffix of the file name
// picks the image format.
bool write(const QString& fileName, int size, qreal opacity)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setOpacity(opacity);
    images::find(images::kProductIcon).paint(painter, picture.rect());
    painter.end();
    return picture.save(fileName);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, which reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QStringList files = QGuiApplication::arguments().mid(1);
    // With other than three files nothing is written, and the first failure skips the rest.
    const bool written =
        files.size() == 3 && write(files[0], 256, 1) && write(files[1], 32, 0.4) && write(files[2], 32, 1);
    return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
