#pragma once
// The multi-clipboard window's model (TFrmMegaClip): its mode, the slot list, the shown slot text and
// the OK that copies the current document's selection into a slot or pastes a slot over it. The clip
// slots themselves are ClipSlots() (app/clipboard/MegaClip.h); the window is a thin view over this model.
#include <QString>
#include <QStringList>

namespace zolvi {

class DocumentHost;

class MegaClipModel
{
public:
    enum Mode { PasteMode = 0, CopyMode = 1 };

    // FormCreate: one item per slot, "0" .. slot count - 1. tag selects the mode.
    MegaClipModel(DocumentHost &host, int tag);

    int Tag;
    // The editor's text: the selected slot's text, as the user may have edited it.
    QString editorText;

    const QStringList &items() const { return m_items; }
    int selected() const { return m_selected; }
    bool closed() const { return m_closed; }

    // FormShow (first showing only): item 0 selected and its text shown.
    void show();
    // ListBox1Click: select an item and show its slot's text (an index outside the list selects none).
    void select(int index);
    // The OK button's caption: "&Kopiuj" or "&Wstaw".
    QString okCaption() const;
    // btnOKClick: copy the current document's selection into the selected slot, or paste the editor's
    // whole text over its selection; an error is shown in a message box; then the window closes.
    void ok();
    // BtnAnulujClick.
    void cancel() { m_closed = true; }

private:
    DocumentHost &m_host;
    QStringList m_items;
    int m_selected = -1;
    bool m_shown = false;
    bool m_closed = false;
};

// The whole text of an editor holding `text`: every line followed by CR LF ("" stays "").
QString EditorWholeText(const QString &text);

// MegaCopy (tag 1) and MegaPaste (tag 0): the window shown modally through the host, on the current
// document.
void RunMegaClip(DocumentHost &host, int tag);

// The window while it is open (nullptr otherwise).
MegaClipModel *FrmMegaClip();

} // namespace zolvi
