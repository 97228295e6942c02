#include "app/StringTable.h"

#include "app/ApplicationTitle.h"
#include "app/ResourceIds.h"

QString LoadStringResource(int id)
{
    const QString title = QString::fromUtf8(kApplicationTitle);
    switch (id) {
    case ids::IDP_OLE_INIT_FAILED:
        return QStringLiteral("OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    case ids::IDR_MAINFRAME:
        // Frame title, document name, new-file name, filter name, filter extension,
        // file-type id and file-type name.
        return title + QStringLiteral("\n\n") + title + QStringLiteral("\n\n\nDorvane.Document\nDorvane.Document");
    case ids::AFX_IDS_APP_TITLE:
        return title;
    default:
        return {};
    }
}
