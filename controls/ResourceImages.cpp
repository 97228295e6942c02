#include "controls/ResourceImages.h"

#include <QString>

// Resources compiled into a static library are only linked in when something refers to them.
static void EnsureResourcesLinked()
{
    static const bool initialised = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)initialised;
}

namespace resources {

QImage LoadBitmap(int id)
{
    EnsureResourcesLinked();
    return QImage(QStringLiteral(":/bitmap/%1").arg(id));
}

QImage LoadIcon(int id, QSize size)
{
    EnsureResourcesLinked();
    QImage icon(QStringLiteral(":/icon/%1").arg(id));
    if (icon.isNull())
        return icon;
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    // A width or height of 0 keeps the stored one.
    const QSize wanted(size.width() > 0 ? size.width() : icon.width(),
                       size.height() > 0 ? size.height() : icon.height());
    if (wanted != icon.size())
        icon = icon.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return icon;
}

}  // namespace resources
