#include "app/documents/TextFile.h"

#include "app/program/CodePage.h"
#include "app/documents/DocumentClosed.h"
#include "app/documents/DocumentHost.h"
#include "app/documents/DocumentKinds.h"
#include "app/documents/EditorControl.h"
#include "app/program/EventLog.h"
#include "app/documents/Exporters.h"
#include "app/documents/TextDecoder.h"
#include "app/documents/TextEncoding.h"
#include "app/clipboard/MultiClipboard.h"
#include "app/program/PathMacros.h"
#include "app/search/SearchReplace.h"
#include "platform/files/BoundedFile.h"
#include "platform/text/Cp1250.h"
#include "platform/errors/Errors.h"
#include "platform/files/FileReplacer.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"

#include <Qsci/qsciprinter.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QHash>
#include <QMenu>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace zolvi {

namespace {

// The folder part of a path with its trailing separator ("" when there is none).
QString folderPart(const QString &path)
{
    return path.left(path.size() - FileNamePart(path).size());
}

void logProgramEvent(const QString &msg, const QString &type, int priority)
{
    LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"), msg, type, priority);
}

// The last write of a file by a document of this program, by the file's canonical path: a document that
// finds its file changed tells another document's save from another program's.
struct ProgramWrite
{
    QPointer<const TTextFile> writer;   // none once that document is closed
    FileStamp stamp;
};

QHash<QString, ProgramWrite> &programWrites()
{
    static QHash<QString, ProgramWrite> writes;
    return writes;
}

QString canonicalPath(const QString &path)
{
    return QFileInfo(nativePath(path)).canonicalFilePath();
}

} // namespace

TTextFile::TTextFile(DocumentHost &host, int kind, const QString &fileName, QObject *owner)
    : TBaseFile(nullptr), m_host(host)
{
    // The owner is not used: a document lives until its own Close, never with another object.
    Q_UNUSED(owner);
    m_host.editTabs()->setEnabled(true);
    Kind = kind == -1 ? GetKindByExt(fileName) : kind;
    Modified = false;
    FName = FormatPath(fileName);

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *ed = new EditorControl(page);
    layout->addWidget(ed);
    m_page = page;
    Editor = ed;

    // A failure before the page is handed to the host frees it (no tab, no list line left behind).
    try {
        ed->applySettings(m_host.editorSettings());
        // The highlighter goes on before the text: attached to a large text it would style all of it at once.
        ed->attachLexer(IsValidKind(Kind) ? m_host.highlighterForKind(Kind) : nullptr);
        if (isNew()) {
            const QString start = StartTextFile(Kind);
            if (!start.isEmpty() && fileExists(start))
                loadFile(start, false);
        } else if (fileExists(FName) || directoryExists(FName)) {
            // a folder is refused by the reader as every file that is not a regular one
            loadFile(FName, true);
            m_host.addRecentFile(FName);
            if (m_readOnly)
                tellReadOnly();
        } else {
            m_disk = FileStamp::of(nativePath(FName));   // no file yet: one that appears is someone else's
        }
    } catch (...) {
        delete page;
        throw;
    }

    m_host.addDocument(this, page, FName, Kind);
    m_host.setCurrent(this);

    const int menuKind = IsValidKind(Kind) ? Kind : KindTXT;
    ed->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ed, &QWidget::customContextMenuRequested, this, [this, ed, menuKind](const QPoint &pos) {
        if (QMenu *menu = m_host.contextMenuForKind(menuKind))
            menu->popup(ed->mapToGlobal(pos));
    });
    connect(ed, &EditorControl::keyReleased, this, [this](int key, Qt::KeyboardModifiers mods) {
        m_host.editorKeyUp(this, Kind == KindHTML, key, mods);
    });
    connect(ed, &QsciScintilla::cursorPositionChanged, this, [this] { m_host.caretMoved(this); });
    // Every real change of the text marks the document modified.
    connect(ed, &QsciScintilla::textChanged, this, [this] {
        if (!m_loading)
            Modified = true;
    });
}

TTextFile *TTextFile::Create(QObject *owner, int kind, const QString &fileName)
{
    DocumentHost *host = documentHost();
    if (!host)
        throw Error(QStringLiteral("Brak okna głównego: nie można utworzyć dokumentu"));
    return new TTextFile(*host, kind, fileName, owner);
}

TTextFile::~TTextFile()
{
    if (m_page)
        m_page->deleteLater();
}

bool TTextFile::isNew() const
{
    return FName == NewDocumentName;
}

EditorControl &TTextFile::editor()
{
    if (!Editor)
        throw Error(QStringLiteral("Dokument nie ma już edytora: ") + FName);
    return *Editor;
}

bool TTextFile::convertsHtml() const
{
    return Kind == KindHTML && m_host.convertPliterki();
}

bool TTextFile::loadFile(const QString &path, bool asDocument, bool undoable, bool onlyText)
{
    EditorControl &ed = editor();
    // Taken before the file is opened: a change from then on shows as a change later.
    FileStamp stamp = asDocument ? FileStamp::of(nativePath(path)) : FileStamp();
    BoundedFileReader file;
    QString error;
    if (!file.open(nativePath(path), DocumentSizeLimit, path, &error))
        throw EFileError(error);
    // The file goes into the control piece by piece: besides the control's own copy only one piece and
    // its decoded form are held. The first piece holds the whole head a page declares its charset in.
    constexpr qsizetype piece = qsizetype(1) << 20;
    static_assert(piece >= PageCharsetScan);
    TextDecoder decoder(asDocument, Kind == KindHTML, convertsHtml());
    ContentHash hash;
    QByteArray bytes, room;
    m_loading = true;
    ed.setReadOnly(false);
    // The control takes room for the whole file once the first piece is decoded; a file that is no text
    // is read no further than the piece with its first NUL byte.
    bool begun = false;
    const auto begin = [&](qint64 expected) {
        if (!begun)
            ed.beginLoad(expected, undoable);
        begun = true;
    };
    bool read = true;
    qint64 taken = 0; // bytes read so far
    while ((read = file.next(bytes, piece, &error))) {
        QByteArrayView text;
        const bool done = bytes.isEmpty();
        taken += bytes.size();
        hash.add(bytes);
        if (done ? decoder.finish() : decoder.decode(bytes, room, text)) {
            begin(decoder.nulFound() ? text.size() : file.size());
            if (done)
                break;
            ed.appendLoaded(text);
            if (decoder.nulFound())
                break;
        } else if (!(read = file.rewind(&error))) {
            break;
        } else {
            begin(file.size());
            hash.reset();
            taken = 0;
            ed.restartLoad();
        }
    }
    const bool kept = read && onlyText && decoder.notText();
    if (read && !kept) {
        begin(0);
        ed.endLoad();
    } else if (begun) {
        ed.abortLoad();
    }
    m_loading = false;
    if (read && !kept && asDocument) {
        m_encoding = decoder.encoding();
        m_lineBreak = decoder.lineBreak();
        m_readOnly = decoder.notText();
        m_partRead = decoder.nulFound() && taken < file.size() ? std::pair{taken, file.size()}
                                                                : std::pair<qint64, qint64>{};
        if (!decoder.nulFound())   // a file read in part: its bytes are not known
            stamp.setContent(hash);
        m_disk = stamp;
        // A preview file opened as a document is the user's now: no preview removes it.
        OwnedFile::disown(path);
    }
    ed.setReadOnly(m_readOnly);
    if (!read)
        throw EFileError(error);
    return !kept;
}

void TTextFile::SetFName(const QString &name)
{
    const QString path = FormatPath(name);
    // Another name: its file, as it is now, is the one the document saves over.
    if (path != FName)
        m_disk = FileStamp::of(nativePath(path));
    FName = path;
    m_host.setDocumentFileName(this, FName, Kind);
}

int TTextFile::Index()
{
    return m_host.documentIndex(this);
}

bool TTextFile::encodeForDisk(const ByteSink &sink, TextEncoding &encoding, bool &lossy, bool inPlace)
{
    lossy = false;
    const EditorControl &ed = editor();
    const bool html = Kind == KindHTML;
    const auto withBreaks = [this](QString text) {
        if (m_lineBreak != QLatin1String("\r\n"))
            text.replace(QLatin1String("\r\n"), m_lineBreak);
        return text;
    };
    if (inPlace) {
        // Straight from the control's buffer, without a copy of the whole text. A page's charset is
        // read from its first PageCharsetScan characters only, so the head gives the whole text's answer.
        encoding = html ? EncodingForText(m_encoding, withBreaks(ed.modelTextHead(PageCharsetScan)), true)
                        : m_encoding;
        const QByteArray lineBreak = m_lineBreak.toLatin1();
        if (encoding.charset == Charset::Cp1250)
            return ed.writeModelCp1250(lineBreak, sink, &lossy, DiskTable(encoding, convertsHtml()));
        if (IsWide(encoding.charset) || !ed.holdsUtf8())
            return false;
        ed.writeModelUtf8(lineBreak, encoding.bom, sink);
        return true;
    }
    // Bytes that are not UTF-8 are replaced as the decoder replaces them.
    const QString text = withBreaks(ed.modelText());
    encoding = EncodingForText(m_encoding, text, html);
    sink(EncodeText(text, encoding, convertsHtml(), &lossy));
    return true;
}

void TTextFile::tellReadOnly()
{
    QString notice =
        QStringLiteral("Plik %1 nie jest plikiem tekstowym, który można zapisać bez zmian. Otwarto go tylko do "
                       "odczytu: nie zostanie zapisany.")
            .arg(FName);
    if (const auto [shown, size] = m_partRead; shown > 0) {
        const QLocale polish(QLocale::Polish);
        notice += QStringLiteral(" Pokazano tylko jego początek: %1 z %2 bajtów.")
                      .arg(polish.toString(shown), polish.toString(size));
    }
    tellLater(notice);
}

void TTextFile::tellLater(const QString &notice)
{
    // Shown once the call that read the file has answered its caller (a bus client, a second start,
    // a script): a message box inside the call would hold the caller until the user closes it.
    QTimer::singleShot(0, this, [notice] { messageService().showMessage(notice); });
}

int TTextFile::refuseReadOnly()
{
    messageService().showMessage(
        QStringLiteral("Plik %1 jest otwarty tylko do odczytu (nie jest plikiem tekstowym): nie zostanie zapisany.")
            .arg(FName));
    return DocWriteFailed;
}

bool TTextFile::mayWriteOver(const QString &path, FileStamp &expected, FileId *checked)
{
    const QString native = nativePath(path);
    const QPointer<TTextFile> self = this;
    // Looked at again after each answer: the file may change while the question is open.
    while (expected.changedOnDisk(native, checked)) {
        const FileStamp seen = FileStamp::of(native);   // the change the question is about
        const bool write =
            m_host.askBoolean(changedOnDiskQuestion(path), QStringLiteral("Tak"), QStringLiteral("Nie"));
        CheckStillOpen(self);
        if (!write)
            return false;
        expected = seen;
    }
    return true;
}

// A failed write answers -3 and changes nothing: the file on disk, the name, Modified, the recent list.
// Writing over the document's own file asks first when the file no longer holds what the document read
// or last wrote ("Nie": -2, nothing written). The text goes to the file's new copy in pieces; a lossy
// text is asked about before the copy replaces it. A question may stay open for long: the file is looked
// at again right before the copy replaces it, and a write over the file itself goes only into the file
// looked at then.
int TTextFile::writeTo(const QString &path, bool rename)
{
    const QPointer<TTextFile> self = this;
    FileStamp expected = m_disk;
    if (!rename && !mayWriteOver(path, expected))
        return DocCancelled;
    FileReplacer file(path);
    QString error;
    if (file.open(&error)) {
        TextEncoding encoding;
        bool lossy = false;
        ContentHash written;
        const auto sink = [&file, &written](QByteArrayView bytes) {
            file.write(bytes);
            written.add(bytes);
        };
        if (!encodeForDisk(sink, encoding, lossy, true)) {
            file.restart();
            written.reset();
            encodeForDisk(sink, encoding, lossy, false);
        }
        if (lossy) {
            const bool write = m_host.askBoolean(
                QStringLiteral("Dokument zawiera znaki, których nie można zapisać w stronie kodowej %1; "
                               "zostaną zapisane jako \"?\". Zapisać mimo to?")
                    .arg(DiskCharsetName(encoding, convertsHtml())),
                QStringLiteral("Tak"), QStringLiteral("Nie"));
            CheckStillOpen(self);
            if (!write) {
                file.cancel();
                return DocCancelled;
            }
        }
        FileId checked;
        if (!rename && !mayWriteOver(path, expected, &checked)) {
            file.cancel();
            return DocCancelled;
        }
        if (file.commit(&error, rename ? nullptr : &checked)) {
            if (rename)
                SetFName(path);
            m_disk = FileStamp::of(nativePath(path));
            m_disk.setContent(written);
            programWrites().insert(canonicalPath(path), {this, m_disk});
            m_encoding = encoding;
            Modified = false;
            m_host.addRecentFile(FName);
            return DocOk;
        }
    }
    messageService().showMessage(QStringLiteral("Nie mogę zapisać dokumentu: ") + path);
    logProgramEvent(QStringLiteral("Cannot save file:") + path + QLatin1Char(':') + error,
                    QStringLiteral("error"), 6);
    return DocWriteFailed;
}

QString TTextFile::changedOnDiskQuestion(const QString &path) const
{
    const auto write = programWrites().constFind(canonicalPath(path));
    if (write == programWrites().cend() || write->writer == this || write->stamp.changedOnDisk(nativePath(path)))
        return QStringLiteral("Plik ") + path + QStringLiteral(" został zmieniony poza programem. Zapisać mimo to?");
    const int tab = write->writer ? m_host.documentIndex(write->writer) : -1;
    if (tab < 0)
        return QStringLiteral("Plik %1 został zmieniony w innym, już zamkniętym dokumencie tego programu. "
                              "Zapisać mimo to?")
            .arg(path);
    return QStringLiteral("Plik %1 został zmieniony w innym dokumencie tego programu (karta %2: „%3”). "
                          "Zapisać mimo to?")
        .arg(path, QString::number(tab + 1), FileNamePart(write->writer->FName));
}

int TTextFile::Save()
{
    if (m_readOnly)
        return refuseReadOnly();
    if (!isNew())
        return writeTo(FName, false);
    QString name = NewDocumentName;
    const QPointer<TTextFile> self = this;
    const bool chosen = m_host.saveFileDialog(m_host.fileListDir(), Kind, QString(), QString(), QString(),
                                              QStringLiteral("Zapisz plik"), name);
    CheckStillOpen(self);
    if (!chosen || name.isEmpty())
        return DocCancelled;
    return writeTo(FormatPath(name), true);
}

int TTextFile::SaveAs()
{
    if (m_readOnly)
        return refuseReadOnly();
    QString name;
    const QPointer<TTextFile> self = this;
    const bool chosen = m_host.saveFileDialog(QString(), Kind, QString(), QStringLiteral("nowy plik"), QString(),
                                              QStringLiteral("Zapisz plik jako..."), name);
    CheckStillOpen(self);
    if (!chosen || name.isEmpty())
        return DocCancelled;
    return writeTo(FormatPath(name), true);
}

int TTextFile::Close()
{
    if (Modified) {
        const QPointer<TTextFile> self = this;
        const DocumentHost::Answer answer = m_host.askQuestion(
            QStringLiteral("Plik ") + FName + QStringLiteral(" jest niezapisany. Zapisać?"), QStringLiteral("Tak"),
            QStringLiteral("nie"));
        CheckStillOpen(self);
        if (answer == DocumentHost::Answer::Cancelled)
            return DocCancelled;   // the question was closed: the document stays open, unchanged
        if (answer == DocumentHost::Answer::First) {
            const int saved = Save();
            if (saved != DocOk)
                return saved;   // the document stays open
        }
    }
    m_host.removeDocument(this);
    if (m_page) {
        m_page->hide();
        m_page->deleteLater();
        m_page = nullptr;
    }
    if (m_host.current() == this)
        m_host.setCurrent(nullptr);
    if (m_host.documentCount() == 0) {
        m_host.setCurrent(nullptr);
        m_host.editTabs()->setEnabled(false);
    } else {
        m_host.editTabs()->setCurrentIndex(0);
        TTextFile *first = m_host.documentAt(0);
        m_host.setCurrent(first);
        if (first) {
            m_host.showMenuForDocType(first->Kind);
            // Typing goes on in the document now shown (on a hidden page the editor takes it later).
            if (first->Editor)
                first->Editor->setFocus();
        }
    }
    delete this;
    return DocOk;
}

void TTextFile::Refresh()
{
    if (isNew())
        return;
    // Edits not saved stay one undo step away. A text document never turns into one that cannot be
    // saved: a file that is no text any more leaves it as it was.
    if (!loadFile(FName, true, Modified, !m_readOnly)) {
        tellLater(QStringLiteral("Plik %1 nie jest już plikiem tekstowym, więc nie wczytano go ponownie: dokument "
                                 "pozostał bez zmian.")
                      .arg(FName));
        return;
    }
    Modified = false;
    if (m_readOnly)
        tellReadOnly();
}

int TTextFile::Load(const QString &fileName)
{
    const QString path = FormatPath(fileName);
    if (!fileExists(path))
        return DocCancelled;
    loadFile(path, true);
    const FileStamp read = m_disk;
    SetFName(path);
    m_disk = read;
    // A loaded file counts as modified, unless it cannot be saved.
    Modified = !m_readOnly;
    m_host.addRecentFile(FName);
    if (m_readOnly)
        tellReadOnly();
    return DocOk;
}

QString TTextFile::previewFile() const
{
    return (isNew() ? FormatPath(QStringLiteral("$Data\\Temp\\")) : folderPart(FName)) + QStringLiteral("tempfile.html");
}

bool TTextFile::isOwnFile(const QString &nativeFile) const
{
    struct stat own, other;
    return !isNew() && ::stat(QFile::encodeName(nativePath(FName)).constData(), &own) == 0
           && ::stat(QFile::encodeName(nativeFile).constData(), &other) == 0 && own.st_dev == other.st_dev
           && own.st_ino == other.st_ino;
}

int TTextFile::Preview(const QString &target)
{
    const QString t = target.toUpper();
    if (t == QLatin1String("IE")) {
        const QPointer<TTextFile> self = this;
        QString file;
        // A question may stay open for long: what bears the name is looked at again after it.
        for (;;) {
            file = previewFile();
            const QString native = nativePath(file);
            // The document's own file (its name, a link or another name of it): shown as saved, never written.
            if (isOwnFile(native)) {
                if (Modified)
                    tellLater(QStringLiteral("Dokument jest zapisany w pliku podglądu %1, więc podgląd go nie "
                                             "zastępuje: pokazuje dokument bez niezapisanych zmian.")
                                  .arg(native));
                m_host.previewInBrowser(native);
                return DocOk;
            }
            // A file of that name the program did not write is the user's: replaced only when the user agrees.
            if (!OwnedFile::foreignFileAt(file))
                break;
            const FileStamp seen = FileStamp::of(native);
            const QString question = QStringLiteral("Plik %1 nie został zapisany przez program. Zastąpić go podglądem "
                                                    "dokumentu? Plik podglądu zostanie usunięty po zamknięciu dokumentu.")
                                         .arg(native);
            const bool replace = messageService().messageDlg(question, mtConfirmation, mbYesNo) == mrYes;
            CheckStillOpen(self);
            if (!replace)
                return DocCancelled;
            if (!seen.changedOnDisk(native))
                break;
        }
        const QString text = GetText();
        m_previewFile.write(file, EncodeText(text, EncodingForText(m_encoding, text, Kind == KindHTML), convertsHtml()));
        m_host.previewInBrowser(nativePath(file));
        return DocOk;
    }
    if (t == QLatin1String("SIMPLE")) {
        m_host.previewSimple(GetText());
        return DocOk;
    }
    return DocCancelled;
}

QString TTextFile::GetText()
{
    return editor().modelText();
}

int TTextFile::GetTextLength()
{
    return int(editor().modelLength());
}

void TTextFile::SetText(const QString &text)
{
    editor().setModelText(text);
    Modified = true;
}

QString TTextFile::GetSelectedText()
{
    return editor().selectedModelText();
}

void TTextFile::SetSelectedText(const QString &text)
{
    EditorControl &ed = editor();
    const int a = ed.selStart();
    ed.replaceSelectionText(text);
    ed.setSelStart(a - 1);
    ed.setSelEnd(a - 1 + int(text.size()));
    Modified = true;
}

void TTextFile::Find()
{
    DocumentFind(m_host, editor());
}

void TTextFile::FindNext()
{
    DocumentFindNext(m_host, editor());
}

void TTextFile::Replace()
{
    DocumentReplace(m_host, editor());
}

// The multi-clipboard window works on the current document, whichever document asked for it.
void TTextFile::MegaCopy()
{
    const QPointer<TTextFile> self = this;
    RunMegaClip(m_host, MegaClipModel::CopyMode);
    CheckStillOpen(self);
}

void TTextFile::MegaPaste()
{
    const QPointer<TTextFile> self = this;
    RunMegaClip(m_host, MegaClipModel::PasteMode);
    CheckStillOpen(self);
}

void TTextFile::Undo()
{
    editor().undoEdit();
    Modified = true;
}

void TTextFile::Redo()
{
    editor().redoEdit();
    Modified = true;
}

void TTextFile::Copy()
{
    editor().copyToClipboard();
}

void TTextFile::Paste()
{
    editor().pasteFromClipboard();
    Modified = true;
}

void TTextFile::Cut()
{
    editor().cutToClipboard();
    Modified = true;
}

void TTextFile::SelectAll()
{
    editor().selectAll(true);
}

void TTextFile::SetFocus()
{
    m_host.showEditPage();
    editor().setFocus();
}

namespace {

// Without an installed printer Qt quietly switches to a PDF file with no name: that prints nowhere.
bool printerChosen(const QsciPrinter &printer)
{
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    return toFile || (!QPrinterInfo::availablePrinters().isEmpty() && printer.isValid());
}

} // namespace

int TTextFile::Print()
{
    QsciPrinter *printer = m_host.printer();
    if (!printer)
        return DocNoPrinter;
    if (!printerChosen(*printer)) {
        const QPointer<TTextFile> self = this;
        const bool chosen = m_host.choosePrinter(*printer);
        CheckStillOpen(self);
        if (!chosen || !printerChosen(*printer))
            return DocNoPrinter;
    }
    return PrintEditor(*printer, editor(), FName) ? DocOk : DocNoPrinter;
}

void TTextFile::KeyIsUp(QObject *, quint16 &, Qt::KeyboardModifiers) {}

int TTextFile::GetSelStart()
{
    return editor().selStart();
}

void TTextFile::SetSelStart(int position)
{
    editor().setSelStart(position);
    Modified = true;
}

int TTextFile::GetSelEnd()
{
    return editor().selEnd();
}

void TTextFile::SetSelEnd(int position)
{
    editor().setSelEnd(position);
    Modified = true;
}

int TTextFile::GetRow()
{
    return editor().caretRow();
}

int TTextFile::GetCol()
{
    return editor().caretCol();
}

void TTextFile::SetRow(int row)
{
    editor().setCaretRow(row);
}

void TTextFile::SetCol(int col)
{
    editor().setCaretCol(col);
}

bool TTextFile::SpecialString(const QString &command, const QString &, QString &value)
{
    const QString c = command.toUpper();
    if (c == QLatin1String("EXPORTASHTML")) {
        value = ExportAsHtml(editor());
        return true;
    }
    if (c == QLatin1String("EXPORTASRTF")) {
        value = ExportAsRtf(editor());
        return true;
    }
    return false;
}

bool TTextFile::SpecialInteger(const QString &, const QString &, int &)
{
    return false;
}

void TTextFile::Update()
{
    editor().applySettings(m_host.editorSettings());
}

} // namespace zolvi
