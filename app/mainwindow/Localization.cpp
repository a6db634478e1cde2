#include "app/mainwindow/Localization.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zolvi {

bool SetUpApplicationLanguage(QCoreApplication &app)
{
    QCoreApplication::setApplicationName(QStringLiteral("Zolvi"));
    // The translator belongs to the application and lives as long as it.
    auto *qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qt"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

} // namespace zolvi
