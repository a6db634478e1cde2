#pragma once
// The open-with verb "Otwórz w Zolvy" on the desktop: a desktop entry of our own under
// $XDG_DATA_HOME/applications that lists the MIME types of the chosen extensions, and MIME types of
// our own (in $XDG_DATA_HOME/mime/packages) for extensions the shared MIME database does not know,
// each a kind of plain text, so the desktop still offers every text editor for them.
// The user's default applications are never changed.
#include <QString>
#include <QStringList>

#include <functional>

namespace zolvi {

// The extensions the verb buttons take from extension lists ("*.htm;*.html;" gives ".htm",
// ".html"), the lists joined in the order given.
QStringList VerbExtensions(const QStringList &extensionLists);

// An extension that can be registered: "." followed by letters (Polish ones too), digits and "._+~-"
// (".htm", ".żółw");
// masks such as ".???" or ".*" are not.
bool isLiteralExtension(const QString &extension);

class OpenWithVerb
{
public:
    // dataHome: the user's data folder ($XDG_DATA_HOME); programFile: the program to run.
    OpenWithVerb(QString dataHome, QString programFile);
    // For the running program and the user's data folder.
    static OpenWithVerb forUser();

    QString desktopFile() const;     // <dataHome>/applications/zolvi-open-with.desktop
    QString mimePackageFile() const; // <dataHome>/mime/packages/zolvi-extensions.xml

    // Adds or removes the verb for extensions (".htm") or for all files ("*"). Extensions that are
    // not literal are skipped and answered. A file that cannot be written throws; what was done
    // before stays.
    QStringList add(const QStringList &extensions);
    QStringList remove(const QStringList &extensions);

    // The message telling which extensions were skipped and why (empty when none were).
    static QString skippedMessage(const QStringList &skipped);

    // The MIME types the desktop entry lists (empty when there is no entry).
    QStringList registeredTypes() const;
    // Extensions that have a MIME type of our own.
    QStringList ownExtensions() const;
    // The MIME type the verb uses for an extension or "*".
    QString mimeTypeFor(const QString &extension) const;

    // Runs update-desktop-database and update-mime-database after a change, when they exist.
    bool runUpdaters = true;

private:
    // edit: changes the lists for one extension; true when they changed.
    using Edit = std::function<bool(const QString &extension, QStringList &types, QStringList &own)>;
    QStringList change(const QStringList &extensions, const Edit &edit);
    void runUpdates(bool mimeChanged) const;
    void write(const QStringList &types, const QStringList &ownExtensions) const;

    QString m_dataHome;
    QString m_programFile;
};

} // namespace zolvi
