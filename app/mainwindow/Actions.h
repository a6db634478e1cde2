#pragma once
// The main window's action list alAkcje: fifty named actions in a fixed order (the order gives the
// indexes that menu items cache). Handlers are attached by name by whoever owns the behaviour.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;

namespace zolvi {

struct ActionDef
{
    const char *name;
    const char *category;
    bool hasCaption; // the caption is the action's name, except for four actions that have none
};

// The fifty actions in list order.
const QList<ActionDef> &actionTable();

class TActionList : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    // Creates one QAction per table entry (objectName = name), owned by `owner`.
    explicit TActionList(QObject *owner);

    int count() const { return int(m_actions.size()); }
    QAction *at(int index) const;
    QAction *byName(const QString &name) const; // exact, with case
    int indexOf(const QString &name) const;     // exact, with case; -1 when none

    // Attaches (or replaces) the handler of an action. An action without a handler does nothing.
    // Answers false when no action has that name.
    bool setHandler(const QString &name, Handler handler);
    bool hasHandler(int index) const;

    // Runs the action at `index` (its handler, when it has one); an index outside the list does nothing.
    void execute(int index);

signals:
    // Emitted after an action ran, with its index (tests and the script layer follow it).
    void executed(int index);

private:
    QList<QAction *> m_actions;
    QList<Handler> m_handlers;
};

} // namespace zolvi
