#include "addons/dirdialog/DirChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zolvi::katalor {

const char *const InfoCaption = "Katalor";

QString InfoText(const QString &libraryPath)
{
    return QString::fromUtf8("Katalor - wybór katalogu.\nWtyczka udostępnia funkcję GetDirDlg, z której korzysta "
                             "przycisk katalogu na stronie \"Projekt\".\n\n") +
           libraryPath;
}

bool ChooseFolder(QWidget *owner, const QString &startFolder, QString &folder)
{
    const QString start = QFileInfo(startFolder).isDir() ? startFolder : QDir::homePath();
    QFileDialog dialog(owner, QStringLiteral("Wybierz katalog"), start);
    dialog.setObjectName(QStringLiteral("DirDlg"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Katalog:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Pokaż:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Wybierz"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Anuluj"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = QDir::cleanPath(dialog.selectedFiles().first());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return true;
}

} // namespace zolvi::katalor
