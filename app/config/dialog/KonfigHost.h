#pragma once
// What the configuration dialog needs of the main window.
#include "app/config/Configuration.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

namespace zolvi {

class THighlighters;

class KonfigHost
{
public:
    virtual ~KonfigHost() = default;

    virtual QString programDir() const = 0;          // with a trailing separator
    virtual const MainSettings &settings() const = 0; // editor and window fonts in effect
    virtual THighlighters *highlighters() = 0;       // the live syntax highlighters; nullptr: none
    virtual void highlightersChanged() = 0;          // recolours the open documents
    virtual QList<QIcon> menuIcons() const = 0;
    virtual QStringList actionNames() const = 0;     // alAkcje in list order
    virtual void reloadConfiguration() = 0;          // runs Program_Wczytaj_Konfiguracje
};

} // namespace zolvi
