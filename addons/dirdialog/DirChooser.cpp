#include "addons/dirdialog/DirChooser.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace zolvi::katalor {

const char *const InfoCaption = "Katalor";

QString InfoText(const QString &libraryPath)
{
    return QString::fromUtf8("Katalor - wybór katalogu.\nWtyczka udostępnia funkcję GetDirDlg, z której korzysta "
                             "przycisk katalogu na stronie \"Projekt\".\n\n") +
           libraryPath;
}

namespace {

// The toolkit's chooser reads a typed text as a list of quoted names, so a folder whose name holds
// '"' is never found. A typed path of an existing folder is taken as it stands.
class FolderDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    QString typedFolder; // the folder taken from the typed path, if one was

    // After the toolkit's own check of the typed text, the choose button takes an existing folder.
    void takeTypedFolders()
    {
        auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (!edit || !buttons)
            return;
        connect(edit, &QLineEdit::textChanged, this, [this, buttons] {
            if (!typed().isEmpty())
                for (QAbstractButton *b : buttons->buttons())
                    if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                        b->setEnabled(true);
        });
    }

    void accept() override
    {
        typedFolder = typed();
        if (!typedFolder.isEmpty())
            QDialog::accept();
        else
            QFileDialog::accept();
    }

private:
    // The typed text as a path (absolute or below the shown folder) when it names an existing folder.
    QString typed() const
    {
        const auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit || edit->text().isEmpty())
            return QString();
        const QFileInfo info(QDir(directory()).filePath(edit->text()));
        return info.isDir() ? info.absoluteFilePath() : QString();
    }
};

} // namespace

bool ChooseFolder(QWidget *owner, const QString &startFolder, QString &folder)
{
    const QString start = QFileInfo(startFolder).isDir() ? startFolder : QDir::homePath();
    FolderDialog dialog(owner, QStringLiteral("Wybierz katalog"), start);
    dialog.setObjectName(QStringLiteral("DirDlg"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Katalog:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Pokaż:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Wybierz"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Anuluj"));
    dialog.takeTypedFolders();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.typedFolder.isEmpty() && dialog.selectedFiles().isEmpty())
        return false;
    folder = QDir::cleanPath(dialog.typedFolder.isEmpty() ? dialog.selectedFiles().first() : dialog.typedFolder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return true;
}

} // namespace zolvi::katalor
