#pragma once
// One open document. TBaseFile declares the 38 operations that the main window, the documents object,
// scripts and automation call; TTextFile implements them over an EditorControl in a page of EditTabs.
// Documents are QObjects: everyone but the document itself holds them by QPointer, so a document that
// closed is seen as gone, never as a dangling pointer.
#include <QObject>
#include <QPointer>
#include <QString>

#include <utility>

#include "app/documents/TextEncoding.h"
#include "platform/files/FileStamp.h"
#include "platform/files/OwnedFile.h"

namespace zolvi {

class DocumentHost;
class EditorControl;

// Result codes of the document operations.
enum DocumentResult { DocOk = 0, DocCancelled = -2, DocWriteFailed = -3, DocNoPrinter = -1 };

// The operations in slot order.
enum BaseFileSlot {
    SlotSetFName, SlotGetFName, SlotIndex, SlotGetSelectedText, SlotSetSelectedText, SlotSave, SlotSaveAs,
    SlotClose, SlotRefresh, SlotLoad, SlotPreview, SlotFind, SlotFindNext, SlotReplace, SlotUndo, SlotRedo,
    SlotCopy, SlotPaste, SlotCut, SlotSelectAll, SlotMegaCopy, SlotMegaPaste, SlotSetFocus, SlotPrint,
    SlotKeyIsUp, SlotGetText, SlotSetText, SlotGetSelStart, SlotSetSelStart, SlotGetSelEnd, SlotSetSelEnd,
    SlotGetRow, SlotGetCol, SlotSetRow, SlotSetCol, SlotSpecialString, SlotSpecialInteger, SlotUpdate,
    BaseFileSlotCount
};

class TBaseFile : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool Modified = false;
    qint32 Kind = 0;
    QPointer<EditorControl> Editor;

    virtual void SetFName(const QString &) {}
    virtual QString GetFName() { return {}; }
    virtual int Index() { return 0; }
    virtual QString GetSelectedText() { return {}; }
    virtual void SetSelectedText(const QString &) {}
    virtual int Save() { return 0; }
    virtual int SaveAs() { return 0; }
    virtual int Close() { return 0; }
    virtual void Refresh() {}
    virtual int Load(const QString &) { return 0; }
    virtual int Preview(const QString &) { return 0; }
    virtual void Find() {}
    virtual void FindNext() {}
    virtual void Replace() {}
    virtual void Undo() {}
    virtual void Redo() {}
    virtual void Copy() {}
    virtual void Paste() {}
    virtual void Cut() {}
    virtual void SelectAll() {}
    virtual void MegaCopy() {}
    virtual void MegaPaste() {}
    virtual void SetFocus() {}
    virtual int Print() { return 0; }
    virtual void KeyIsUp(QObject *, quint16 &, Qt::KeyboardModifiers) {}
    virtual QString GetText() { return {}; }
    virtual void SetText(const QString &) {}
    virtual int GetSelStart() { return 0; }
    virtual void SetSelStart(int) {}
    virtual int GetSelEnd() { return 0; }
    virtual void SetSelEnd(int) {}
    virtual int GetRow() { return 0; }
    virtual int GetCol() { return 0; }
    virtual void SetRow(int) {}
    virtual void SetCol(int) {}
    virtual bool SpecialString(const QString &, const QString &, QString &) { return false; }
    virtual bool SpecialInteger(const QString &, const QString &, int &) { return false; }
    virtual void Update() {}
};

class TTextFile : public TBaseFile
{
    Q_OBJECT
public:
    // The constructor: kind -1 takes the kind from the extension; fileName is expanded again. Reading an
    // existing file that fails throws (and leaves no tab and no list line behind).
    TTextFile(DocumentHost &host, int kind, const QString &fileName, QObject *owner = nullptr);
    ~TTextFile() override;
    // A script's Create: the same constructor on the main window's host. Throws when there is none.
    static TTextFile *Create(QObject *owner, int kind, const QString &fileName);

    QString FName;

    void SetFName(const QString &name) override;
    QString GetFName() override { return FName; }
    int Index() override;
    QString GetSelectedText() override;
    void SetSelectedText(const QString &text) override;
    int Save() override;
    int SaveAs() override;
    int Close() override;
    void Refresh() override;
    int Load(const QString &fileName) override;
    int Preview(const QString &target) override;
    void Find() override;
    void FindNext() override;
    void Replace() override;
    void Undo() override;
    void Redo() override;
    void Copy() override;
    void Paste() override;
    void Cut() override;
    void SelectAll() override;
    void MegaCopy() override;
    void MegaPaste() override;
    void SetFocus() override;
    int Print() override;
    void KeyIsUp(QObject *sender, quint16 &key, Qt::KeyboardModifiers shift) override;
    QString GetText() override;
    void SetText(const QString &text) override;
    int GetSelStart() override;
    void SetSelStart(int position) override;
    int GetSelEnd() override;
    void SetSelEnd(int position) override;
    int GetRow() override;
    int GetCol() override;
    void SetRow(int row) override;
    void SetCol(int col) override;
    bool SpecialString(const QString &command, const QString &param, QString &value) override;
    bool SpecialInteger(const QString &command, const QString &param, int &value) override;
    void Update() override;

    // The length of GetText(), counted without building the text.
    int GetTextLength();
    bool isNew() const;
    // The line break the file is written with ("\r\n", "\n" or "\r"): the first break read decides.
    QString lineBreak() const { return m_lineBreak; }
    // The encoding the file is written in.
    TextEncoding encoding() const { return m_encoding; }
    // A file that is no text (or no well-formed UTF-16 or UTF-32) is shown read-only and never written.
    bool readOnly() const { return m_readOnly; }

private:
    EditorControl &editor();
    bool convertsHtml() const;
    // Reads a file into the editor (any line breaks). As the document's file its encoding is detected
    // and its first line break becomes the document's; otherwise (a template) it is windows-1250. A
    // file that is no text is shown read-only; with onlyText it leaves the document as it was (false).
    bool loadFile(const QString &path, bool asDocument, bool undoable = false, bool onlyText = false);
    // The bytes to write and their encoding, or false when the user declined to lose characters.
    // The text in the encoding to write it in; inPlace: read from the control's buffer, false when its
    // bytes are not all UTF-8 or go out as UTF-16 or UTF-32 (what the sink got is then to be dropped).
    bool encodeForDisk(const ByteSink &sink, TextEncoding &encoding, bool &lossy, bool inPlace);
    int writeTo(const QString &path, bool rename);
    // The question before writing over the file that changed since this document read or wrote it:
    // written meanwhile by another document of this program (named by its tab), or by another program.
    QString changedOnDiskQuestion(const QString &path) const;
    // True when the file at `path` still holds what `expected` describes, or the user chose to write
    // over its change ("Tak"; `expected` then describes the file as it is now). `checked`: the file
    // looked at last, after the last answer.
    bool mayWriteOver(const QString &path, FileStamp &expected, FileId *checked = nullptr);
    // Tells the user that the file just read is shown read-only, once the event loop runs again
    // (not if the document is closed before).
    void tellReadOnly();
    // Shows a notice about this document once the event loop runs again (not if it is closed before).
    void tellLater(const QString &notice);
    int refuseReadOnly();
    // The browser preview's file: beside the document, for a new one in the program's temporary folder.
    QString previewFile() const;
    // The native file is the document's own file (by that name, a link or another name of it).
    bool isOwnFile(const QString &nativeFile) const;

    DocumentHost &m_host;
    QPointer<QWidget> m_page;
    QString m_lineBreak = QStringLiteral("\n");
    TextEncoding m_encoding;
    // The document's file as this document last read or wrote it (unknown for a new document).
    FileStamp m_disk;
    bool m_readOnly = false;
    // No text, read no further than the piece with its first NUL byte: the bytes shown and the file's
    // size; zeros when the whole file was read.
    std::pair<qint64, qint64> m_partRead;
    OwnedFile m_previewFile; // the browser preview's file, removed with the document
    bool m_loading = false;
};

} // namespace zolvi
