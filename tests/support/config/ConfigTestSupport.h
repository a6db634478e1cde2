#pragma once
// Shared helpers of the configuration tests: a QApplication for the whole test program, fixture
// files in a temporary folder, and a readable dump of a built menu.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

namespace zolvi::test {

// A temporary folder; write() puts windows-1250 text (lines joined with CR LF) into a file there.
class FixtureDir
{
public:
    FixtureDir();
    QString path(const QString &name) const;
    QString write(const QString &name, const QStringList &lines) const;

private:
    QTemporaryDir m_dir;
};

// "caption[typ:data:docs]" per item, "caption{...}" for a group, "-" for a separator, joined by ",".
QString dumpMenu(const QWidget *menu);

// Deletes the objects whose deletion was deferred (as the event loop would).
void flushDeferredDeletes();

// Values a user may type into any field a configuration file keeps: every character the XML-like and
// INI formats give a meaning to, line breaks, Polish letters and characters windows-1250 cannot hold.
inline QStringList typedValues()
{
    return {
        QStringLiteral("a & b &amp; &#61; &x"),
        QStringLiteral("<GROUP caption=\"x\"> </GROUP>"),
        QStringLiteral("\"cytat\" 'apostrof' \"\""),
        QStringLiteral("caption=zły&version=9 hint=x"),
        QStringLiteral("C:\\Program Files\\a.scr /tmp/b.scr"),
        QStringLiteral("wiersz 1\r\nwiersz 2\nwiersz 3"),
        QStringLiteral("Zażółć gęślą jaźń ZAŻÓŁĆ"),
        QStringLiteral("€ → ☃ 😀 ł"),
        QStringLiteral(" ; [sekcja] #"),
        QString(),
    };
}

// The repository's default program folder content (data/).
QString defaultDataDir();

} // namespace zolvi::test
