// SPDX-License-Identifier: MIT
#include "presentation/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <vector>

namespace tervalo {

namespace {
const QString PictureFolder = QStringLiteral(":/pictures/");
const QString DoubleSize = QStringLiteral("@2x");
const QString IconTheme = QStringLiteral(":/icons/hicolor/");

// Read with the toolkit's own PNG reader: left to guess the format, it would load every image
// format plugin installed to ask each whether it knows the file, and keep them loaded.
QImage readPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
} // namespace

QImage loadPicture(const QString &name)
{
    if (name.isEmpty())
        return {};
    return readPng(PictureFolder + name.toUpper() + QStringLiteral(".png"));
}

QImage loadPicture(const QString &name, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1 && !name.isEmpty()) {
        QImage doubled =
            readPng(PictureFolder + name.toUpper() + DoubleSize + QStringLiteral(".png"));
        if (!doubled.isNull()) {
            doubled.setDevicePixelRatio(2);
            return doubled;
        }
    }
    return loadPicture(name);
}

QStringList pictureNames()
{
    QStringList names;
    for (const QString &file :
         QDir(PictureFolder).entryList({QStringLiteral("*.png")}, QDir::Files))
        if (!file.chopped(4).endsWith(DoubleSize))
            names << file.chopped(4);
    return names;
}

namespace {

// The program icon's drawings, one per size, each decoded only while a size of the icon is
// asked for: the window's icon and the tray's are made from them when they are set, and no
// decoded drawing stays behind in the program.
class ProgramIconEngine final : public QIconEngine {
public:
    ProgramIconEngine()
    {
        // One folder per size, "16x16" and on, as the icon theme has them.
        for (const QString &folder : QDir(IconTheme).entryList(QDir::Dirs))
            sizes.push_back(folder.section(QLatin1Char('x'), 0, 0).toInt());
        std::sort(sizes.begin(), sizes.end());
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> squares;
        for (const int size : sizes)
            squares << QSize(size, size);
        return squares;
    }

    // As a pixmap icon does: never larger than asked for, nor than the largest drawing.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const QSize drawing = drawingFor(size);
        return drawing.boundedTo(size) == drawing ? drawing
                                                  : drawing.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize drawing = drawingFor(size);
        // Through an image: a pixmap loaded from a file would stay in the pixmap cache.
        QPixmap drawn = QPixmap::fromImage(
            readPng(IconTheme + QStringLiteral("%1x%1/apps/tervalo.png").arg(drawing.width())));
        const QSize actual = actualSize(size, mode, state);
        if (drawn.size() != actual)
            drawn = drawn.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal)
            return drawn;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    // The drawing made for the smallest size that covers the one asked for, or the largest.
    QSize drawingFor(const QSize &size) const
    {
        if (sizes.empty())
            return {};
        const int wanted = std::max(size.width(), size.height());
        const auto covering = std::lower_bound(sizes.begin(), sizes.end(), wanted);
        const int side = covering == sizes.end() ? sizes.back() : *covering;
        return {side, side};
    }

    std::vector<int> sizes;
};

} // namespace

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

} // namespace tervalo
