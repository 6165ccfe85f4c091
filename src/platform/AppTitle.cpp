// SPDX-License-Identifier: MIT
#include "platform/AppTitle.h"

namespace tervalo {

QString applicationTitle(const QString &executablePath)
{
    // Keeps the part after the last slash; without one, lastIndexOf gives -1, so the whole path
    // stays.
    QString name = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
    // Cuts at the first dot: "TERVALO.bin" becomes "TERVALO", while ".hidden" becomes empty.
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size()
                                                     : name.indexOf(QLatin1Char('.')));
    if (name.isEmpty())
        return name;
    // The first letter keeps its case: "TERVALO" becomes "Tervalo".
    return name.left(1) + name.mid(1).toLower();
}

} // namespace tervalo
