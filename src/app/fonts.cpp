/*
 * Registers Liberation Sans as the substitute for each of the three listed Windows families, so
 * any font asking for one of them gets it.
 */
#include "app/fonts.h"

#include <QFont>
#include <QString>

namespace zenta {

void installFontSubstitutions() {
    const QString liberation = QStringLiteral("Liberation Sans");
    for (const char *family : {"MS Sans Serif", "Tahoma", "Arial"})
        QFont::insertSubstitution(QString::fromLatin1(family), liberation);
}

} // namespace zenta
