#pragma once
// Word lists: plain text files of "$Listy\", one entry a line, inserted into the document a line at a time.
#include <QString>
#include <QStringList>
#include <functional>

namespace zolvi {

class TTextFile;

// "Z pliku..." followed by the names (with extensions) of all files in "$Listy\".
QStringList WordListChoices();
// The lines of a word-list file (cp1250); a file that cannot be read throws EFileError.
QStringList LoadWordList(const QString &fileName);
// What choosing item `index` (text `item`) of the chooser loads into `lines`: item 0 asks
// pickFile(basedir, files) (true when confirmed); others read "$Listy\" + item. False: nothing loaded.
bool ChooseWordList(int index, const QString &item,
                    const std::function<bool(const QString &basedir, QStringList &files)> &pickFile,
                    QStringList &lines);
// The files-dialog library's "Otwórz plik..." over "$Listy\" (filter "*.*;", one file).
bool PickWordListFile(const QString &basedir, QStringList &files);
// Replaces the document's selection with the line (left selected). False without a document.
bool InsertWordListLine(TTextFile *doc, const QString &line);

} // namespace zolvi
