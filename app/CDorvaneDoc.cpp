#include "app/CDorvaneDoc.h"

#include <QFile>

bool CDorvaneDoc::OnNewDocument()
{
    pathName_.clear();
    return true;
}

bool CDorvaneDoc::OnOpenDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    pathName_ = path;
    return true;
}
