/*
 * Holds the fixed table of fifty named actions and the list that makes one QAction for each entry.
 * An action's triggered signal calls execute with its table index. execute runs the handler that
 * was attached by name through setHandler and then emits executed. Actions and handlers sit in two
 * parallel lists of equal length, indexed by table position. Name lookup is a linear,
 * case-sensitive scan.
 */
#include "app/mainwindow/Actions.h"

#include <QAction>

namespace zolvi {

const QList<ActionDef> &actionTable()
{
    // The table is built once, on first use, and its order fixes every index. Exactly four entries
    // have hasCaption false: Plik_Zapisz, Plik_Drukuj, Program_Zakoncz and Edycja_Znajdz.
    static const QList<ActionDef> table = {
        {"Plik_Nowy", "Plik", true},
        {"Plik_Otworz", "Plik", true},
        {"Plik_Otworz_z_Sieci", "Plik", true},
        {"Plik_Importuj", "Plik", true},
        {"Plik_Zapisz", "Plik", false},
        {"Plik_Zapisz_Jako", "Plik", true},
        {"Plik_Zapisz_Wszystkie", "Plik", true},
        {"Plik_Odswiez", "Plik", true},
        {"Plik_Eksportuj", "Plik", true},
        {"Plik_Drukuj", "Plik", false},
        {"Program_Wczytaj_Konfiguracje", "Wlasne", true},
        {"Plik_Zamknij", "Plik", true},
        {"Plik_Zamknij_Wszystkie", "Plik", true},
        {"Plik_Nowy_TEKSTOWY", "Plik", true},
        {"Plik_Nowy_HTML", "Plik", true},
        {"Plik_Nowy_PERL", "Plik", true},
        {"Plik_Nowy_PASCAL", "Plik", true},
        {"Plik_Nowy_VBSCRIPT", "Plik", true},
        {"Plik_Nowy_CPP", "Plik", true},
        {"Plik_Nowy_JAVA", "Plik", true},
        {"Program_Konfiguruj", "Wlasne", true},
        {"Program_Zakoncz", "Wlasne", false},
        {"Plik_Nowy_JS", "Plik", true},
        {"Plik_Nowy_CSS", "Plik", true},
        {"Plik_Nowy_VBS", "Plik", true},
        {"Plik_Nowy_SQL", "Plik", true},
        {"Plik_Nowy_ASM", "Plik", true},
        {"Plik_Nowy_DFM", "Plik", true},
        {"Plik_Nowy_PYTHON", "Plik", true},
        {"Plik_Nowy_INI", "Plik", true},
        {"Edycja_Kopiuj_Do_Schowka", "Edycja", true},
        {"Edycja_Wstaw_Ze_Schowka", "Edycja", true},
        {"Edycja_Wytnij_Do_Schowka", "Edycja", true},
        {"Edycja_Zaznacz_Wszystko", "Edycja", true},
        {"Edycja_Kopiuj_Do_Megaschowka", "Edycja", true},
        {"Edycja_Wstaw_Z_Megaschowka", "Edycja", true},
        {"Edycja_Znajdz", "Edycja", false},
        {"Edycja_Znajdz_Nastepny", "Edycja", true},
        {"Edycja_Znajdz_Zastap", "Edycja", true},
        {"Edycja_Cofnij", "Edycja", true},
        {"Edycja_Powtorz", "Edycja", true},
        {"Plik_Nowy_PHP", "Plik", true},
        {"Plik_Podglad_IE", "Plik", true},
        {"Plik_Podglad_Prosty", "Plik", true},
        {"Edycja_Nastepny", "Edycja", true},
        {"Edycja_Poprzedni", "Edycja", true},
        {"Program_AboutBox", "Wlasne", true},
        {"Print_Settings", "Print", true},
        {"Print_PrinterDialog", "Print", true},
        {"Program_ExecEditorScript", "Wlasne", true},
    };
    return table;
}

TActionList::TActionList(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("alAkcje"));
    const QList<ActionDef> &table = actionTable();
    // Both lists are appended in table order, so the index i captured by each lambda is the
    // action's position in m_actions and in m_handlers. The empty Handler placeholder keeps the
    // two lists the same length.
    for (int i = 0; i < table.size(); ++i) {
        const ActionDef &def = table[i];
        // The actions are parented to owner and not to this list, so owner deletes them.
        auto *action = new QAction(owner);
        action->setObjectName(QString::fromLatin1(def.name));
        if (def.hasCaption)
            action->setText(QString::fromLatin1(def.name));
        action->setProperty("category", QString::fromLatin1(def.category));
        connect(action, &QAction::triggered, this, [this, i] { execute(i); });
        m_actions.append(action);
        m_handlers.append(Handler());
    }
}

QAction *TActionList::at(int index) const
{
    // An unknown name gives indexOf -1, so byName answers nullptr for it.
    return index >= 0 && index < m_actions.size() ? m_actions[index] : nullptr;
}

int TActionList::indexOf(const QString &name) const
{
    // The scan returns the first action whose name matches exactly.
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions[i]->objectName() == name)
            return i;
    return -1;
}

QAction *TActionList::byName(const QString &name) const
{
    return at(indexOf(name));
}

bool TActionList::setHandler(const QString &name, Handler handler)
{
    const int i = indexOf(name);
    // An unknown name leaves every handler unchanged.
    if (i < 0)
        return false;
    m_handlers[i] = std::move(handler);
    return true;
}

bool TActionList::hasHandler(int index) const
{
    // An empty std::function counts as no handler.
    return index >= 0 && index < m_handlers.size() && bool(m_handlers[index]);
}

void TActionList::execute(int index)
{
    // An out-of-range index returns before executed is emitted.
    if (index < 0 || index >= m_actions.size())
        return;
    // A copy: the handler may replace itself (a configuration reload) while it runs.
    const Handler handler = m_handlers[index];
    // An action with no handler still emits executed.
    if (handler)
        handler();
    emit executed(index);
}

} // namespace zolvi
