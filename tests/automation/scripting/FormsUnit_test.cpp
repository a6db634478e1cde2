// Windows a script builds and shows (filled and closed by a fake modal loop), the dialog routines,
// Application and Screen, and MainForm1 with its named controls.
#include "support/ShownText.h"
#include "support/scripting/ScriptingSupport.h"

#include "app/documents/TextFile.h"
#include "app/mainwindow/MainForm.h"
#include "platform/desktop/ModalLoop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zolvi;
using namespace zolvi::test;

namespace {

// Runs each script in a ScriptWindow whose modal dialogs go to a FakeModalLoop. A test puts its
// actions in loop.onShow, which receives the dialog the script shows. From there the test can
// inspect the dialog, drive it, close it or delete it.
class ScriptForms : public ::testing::Test
{
protected:
    // On success this returns describe(v), and on failure "!" followed by the error text, so one
    // string comparison covers both. The expectations show that a string result reads "Str:..."
    // and an empty result reads "Null".
    QString result(const char *script)
    {
        QString error;
        const ScriptValue v = w.run(QString::fromUtf8(script), &error);
        return error.isEmpty() ? describe(v) : QStringLiteral("!") + error;
    }

    ScriptWindow w;
    FakeModalLoop loop;
    // scoped installs the fake loop for the fixture's lifetime. It is declared after loop, so it
    // is built after the loop and destroyed before it.
    ScopedModalLoop scoped{&loop};
};

// A form with every kind of control; OK refuses an empty name.
const char *const kDataForm = R"(
var f: TForm; e: TEdit; l: TLabel; cb: TCheckBox; combo: TComboBox; lb: TListBox; m: TMemo; p: TPanel;
  ok, cancel: TButton; clicks: Integer;

procedure OkClick(Sender: TObject);
begin
  clicks := clicks + 1;
  if TEdit(f.FindComponent('Imie')).Text = '' then ShowMessage('Podaj imię') else f.ModalResult := mrOk;
end;

begin
  f := TForm.Create(nil);
  f.Caption := 'Dane'; f.Width := 300; f.Height := 220; f.Position := poScreenCenter;
  p := TPanel.Create(f); p.Parent := f; p.Name := 'Pasek'; p.Caption := 'Twoje dane'; p.Top := 180;
  e := TEdit.Create(f); e.Parent := f; e.Name := 'Imie'; e.Left := 60; e.Top := 10;
  l := TLabel.Create(f); l.Parent := f; l.Caption := '&Imię:'; l.Left := 10; l.Top := 12; l.FocusControl := e;
  cb := TCheckBox.Create(f); cb.Parent := f; cb.Name := 'Zgoda'; cb.Caption := 'Zgoda'; cb.Top := 40;
  combo := TComboBox.Create(f); combo.Parent := f; combo.Name := 'Kolor'; combo.Top := 60;
  combo.Items.Add('czerwony'); combo.Items.Add('zielony');
  lb := TListBox.Create(f); lb.Parent := f; lb.Name := 'Lista'; lb.Top := 85; lb.Items.CommaText := 'a,b,c';
  m := TMemo.Create(f); m.Parent := f; m.Name := 'Uwagi'; m.Left := 130; m.Top := 85; m.Lines.Add('pierwsza');
  ok := TButton.Create(f); ok.Parent := f; ok.Name := 'Ok'; ok.Caption := 'OK'; ok.OnClick := OkClick; ok.Default := True;
  cancel := TButton.Create(f); cancel.Parent := f; cancel.Name := 'Anuluj'; cancel.Caption := 'Anuluj';
  cancel.ModalResult := mrCancel;
  clicks := 0;
  Result := IntToStr(f.ShowModal) + '|' + e.Text + '|' + BoolToStr(cb.Checked, True) + '|' + combo.Text +
    IntToStr(combo.ItemIndex) + '|' + lb.Items[lb.ItemIndex] + '|' + m.Text + '|' + IntToStr(m.Lines.Count) + '|' +
    IntToStr(clicks) + '|' + f.Caption;
  f.Free;
end.
)";

TEST_F(ScriptForms, FormIsBuiltFilledAndClosed)
{
    // The handler first checks the dialog the script built. It then clicks OK with an empty name,
    // so the script's OnClick handler refuses with a message. Finally it fills every control and
    // clicks OK again.
    loop.onShow = [this](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dane"));
        EXPECT_EQ(d.size(), QSize(300, 220));
        auto *edit = d.findChild<QLineEdit *>(QStringLiteral("Imie"));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isVisible());
        EXPECT_EQ(edit->pos(), QPoint(60, 10));
        auto *label = d.findChild<QLabel *>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), edit);
        auto *ok = d.findChild<QPushButton *>(QStringLiteral("Ok"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->isDefault());
        auto *combo = d.findChild<QComboBox *>(QStringLiteral("Kolor"));
        ASSERT_EQ(combo->count(), 2);
        // The combo box has items but none chosen yet, so its index is -1.
        EXPECT_EQ(combo->currentIndex(), -1);
        auto *list = d.findChild<QListWidget *>(QStringLiteral("Lista"));
        ASSERT_EQ(list->count(), 3);
        auto *memo = d.findChild<QPlainTextEdit *>(QStringLiteral("Uwagi"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("pierwsza"));

        // The refused click leaves the dialog open, so the handler can go on filling it.
        ok->click(); // refused: no name yet
        EXPECT_EQ(w.messages.texts(), QStringList{QStringLiteral("Podaj imię")});
        edit->setText(QStringLiteral("Jan"));
        d.findChild<QCheckBox *>(QStringLiteral("Zgoda"))->setChecked(true);
        combo->setCurrentIndex(1);
        list->setCurrentRow(2);
        memo->appendPlainText(QStringLiteral("druga"));
        ok->click();
    };
    // The expected string is traced field by field. ShowModal returns the mrOk value ("1"), then
    // come the name "Jan" and "True". Next is "zielony" at index 1, then row 2, "c", then the
    // memo's two lines joined by CRLF. The string ends with the memo line count 2, the click count
    // 2 and the caption.
    EXPECT_EQ(result(kDataForm), QStringLiteral("Str:1|Jan|True|zielony1|c|pierwsza\r\ndruga|2|2|Dane"));
    EXPECT_EQ(loop.shownCount, 1);
}

// A form laid out with SetBounds: a panel of buttons the form owns, a button nobody owns; the script
// walks Components[] and Controls[] and frees one component.
const char *const kBoundsForm = R"(
var f: TForm; p: TPanel; b: TButton; i: Integer; s: string;
begin
  f := TForm.Create(nil); f.Caption := 'Siatka'; f.SetBounds(100, 50, 320, 200);
  p := TPanel.Create(f); p.Parent := f; p.Name := 'Pasek'; p.SetBounds(0, 150, 320, 50);
  for i := 1 to 3 do begin
    b := TButton.Create(f); b.Parent := p; b.Name := 'Przycisk' + IntToStr(i);
    b.SetBounds(10 + (i - 1) * 100, 10, 90, 30);
  end;
  b := TButton.Create(nil); b.Parent := f; b.Name := 'Obcy';
  s := IntToStr(f.ComponentCount) + ':';
  for i := 0 to f.ComponentCount - 1 do s := s + f.Components[i].Name + ',';
  s := s + '|' + IntToStr(f.ControlCount) + ':';
  for i := 0 to f.ControlCount - 1 do s := s + f.Controls[i].Name + ',';
  s := s + '|' + IntToStr(p.ControlCount) + ':';
  for i := 0 to p.ControlCount - 1 do s := s + p.Controls[i].Name + '@' + IntToStr(p.Controls[i].Left) + ',';
  f.Components[2].Free;
  s := s + '|' + IntToStr(f.ComponentCount) + IntToStr(p.ControlCount) + IntToStr(p.ComponentCount);
  f.ShowModal;
  Result := s;
  f.Free;
end.
)";

TEST_F(ScriptForms, FormLaidOutWithSetBoundsAndWalkedThroughItsLists)
{
    // Przycisk3's left edge is 10 + (3 - 1) * 100 = 210. Przycisk2 is missing because Components
    // is in creation order (0 Pasek, 1 Przycisk1, 2 Przycisk2), so Components[2].Free removed it
    // before the form was shown.
    loop.onShow = [](QDialog &d) {
        EXPECT_EQ(d.geometry().size(), QSize(320, 200));
        EXPECT_EQ(d.findChild<QWidget *>(QStringLiteral("Pasek"))->geometry(), QRect(0, 150, 320, 50));
        EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("Przycisk3"))->geometry(), QRect(210, 10, 90, 30));
        EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("Przycisk2")), nullptr);
        // reject closes the dialog without running any script handler.
        d.reject();
    };
    // Components lists only what f owns: four entries, without Obcy, which was created with no
    // owner. Controls lists f's direct children, Pasek and Obcy, because the buttons are children
    // of the panel. The final "320" is read in order: three components left, two controls on the
    // panel, none owned by the panel.
    EXPECT_EQ(result(kBoundsForm), QStringLiteral("Str:4:Pasek,Przycisk1,Przycisk2,Przycisk3,|2:Pasek,Obcy,|"
                                                  "3:Przycisk1@10,Przycisk2@110,Przycisk3@210,|320"));
    EXPECT_EQ(loop.shownCount, 1);
}

const char *const kTypedTexts = R"(
var f: TForm; l: TLabel; p: TPanel; b: TButton;
begin
  f := TForm.Create(nil);
  l := TLabel.Create(f); l.Parent := f; l.Name := 'Napis'; l.Caption := '<i>x</i> & <a>';
  p := TPanel.Create(f); p.Parent := f; p.Name := 'Pasek'; p.Caption := '<i>x</i> & <a>';
  b := TButton.Create(f); b.Parent := f; b.Name := 'Przycisk'; b.Hint := '<i>x</i> & <a>';
  f.ShowModal;
  Result := l.Caption + '|' + p.Caption + '|' + b.Hint;
end.
)";

// Texts a script gives its labels, panels and hints show as written, and read back as written.
TEST_F(ScriptForms, TextsShowAsWritten)
{
    QStringList shown;
    loop.onShow = [&](QDialog &d) {
        // Showing the dialog makes its widgets visible, so shownText and shownToolTip read what is
        // on screen.
        d.show();
        // A panel's caption is displayed by a label inside the panel, so that inner label is the
        // one read.
        shown << shownText(d.findChild<QLabel *>(QStringLiteral("Napis")))
              << shownText(d.findChild<QWidget *>(QStringLiteral("Pasek"))->findChild<QLabel *>())
              << shownToolTip(d.findChild<QWidget *>(QStringLiteral("Przycisk")));
        d.reject();
    };
    // For all three controls, both the script's read-back and the displayed texts must equal
    // kTypedMarkup.
    EXPECT_EQ(result(kTypedTexts), QStringLiteral("Str:") + QStringList(3, kTypedMarkup).join(QLatin1Char('|')));
    EXPECT_EQ(shown, QStringList(3, kTypedMarkup));
}

const char *const kSmallForm = R"(
var f: TForm; b: TButton;
begin
  f := TForm.Create(nil); f.Caption := 'Pytanie';
  b := TButton.Create(f); b.Parent := f; b.Name := 'Nie'; b.ModalResult := mrNo;
  Result := IntToStr(f.ShowModal) + IntToStr(f.ModalResult);
end.
)";

TEST_F(ScriptForms, ModalResultOfAButtonAndOfClosing)
{
    // There are three ways a shown form can end: a click on a button carrying mrNo, a reject, and
    // a loop that returns without touching the dialog.
    const std::function<void(QDialog &)> actions[] = {
        [](QDialog &d) { d.findChild<QPushButton *>(QStringLiteral("Nie"))->click(); },
        [](QDialog &d) { d.reject(); }, // Esc or the close box
        [](QDialog &) {},              // the loop ends without a result
    };
    // Each expected value joins ShowModal's return with the form's ModalResult. After the mrNo
    // button both carry the button's value. After a reject both read 2. When the loop ends with no
    // result, ShowModal still gives 2 while ModalResult stays 0.
    const char *const expected[] = {"Str:77", "Str:22", "Str:20"};
    for (size_t i = 0; i < std::size(actions); ++i) {
        loop.onShow = actions[i];
        EXPECT_EQ(result(kSmallForm), QString::fromLatin1(expected[i])) << i;
    }
}

TEST_F(ScriptForms, HandlerErrorsAndAFormGoneWhileShown)
{
    // The handler clicks the first button found, which is the one carrying Bad.
    loop.onShow = [](QDialog &d) { d.findChild<QPushButton *>()->click(); };
    // The exception raised in the click handler travels out of ShowModal and is caught by the
    // script's own try/except.
    EXPECT_EQ(result(R"(
var f: TForm; b: TButton;
procedure Bad(Sender: TObject); begin raise EConvertError.Create('Błąd w obsłudze'); end;
begin
  f := TForm.Create(nil); b := TButton.Create(f); b.Parent := f; b.OnClick := Bad;
  try f.ShowModal; except on E: EConvertError do Result := 'złapany: ' + E.Message; end;
end.)"),
              QStringLiteral("Str:złapany: Błąd w obsłudze"));

    // When the dialog is deleted while it is shown, the run ends with the "Object has been freed"
    // error.
    loop.onShow = [](QDialog &d) { delete &d; };
    EXPECT_EQ(result("var f: TForm; begin f := TForm.Create(nil); f.ShowModal; end."),
              QStringLiteral("!Object has been freed"));
}

// Each pair is a script and its expected result. In the first, setting Checked fires OnClick only
// on a change: True, True again, then False gives n = 2, and after the handler is cleared, setting
// True adds nothing. The refused f.Parent := q would close a cycle f-p-q. The refusal leaves the
// tree as it was, so q can still move under f. Components[1] on a form owning one component is out
// of bounds.
const char *const kEventCases[][2] = {
    {"var c: TCheckBox; n: Integer;\nprocedure Tick; begin n := n + 1; end;\n"
     "begin c := TCheckBox.Create(nil); c.OnClick := @Tick; c.Checked := True; c.Checked := True; c.Checked := False;\n"
     "Result := IntToStr(n) + BoolToStr(Assigned(c.OnClick), True); c.OnClick := nil; c.Checked := True;\n"
     "Result := Result + IntToStr(n); end.",
     "Str:2True2"},
    {"var b: TButton; s: string;\nprocedure Named(Sender: TObject); begin s := TButton(Sender).Caption; end;\n"
     "begin b := TButton.Create(nil); b.Caption := 'Przycisk'; b.OnClick := Named; b.Click; Result := s; end.",
     "Str:Przycisk"},
    {"var b: TButton; begin b := TButton.Create(nil); b.OnClick := 5; end.", "!Invalid class typecast"},
    {"var b: TButton; begin b := TButton.Create(nil); b.OnClick := Brak; end.", "!Undeclared Identifier 'Brak'"},
    {"var b: TButton;\nprocedure Two(A, B: Integer); begin end;\nbegin b := TButton.Create(nil); b.OnClick := Two; end.",
     "!Not enough parameters"},
    {"var b: TButton;\nprocedure Outer;\n  procedure Inner; begin end;\nbegin b.OnClick := Inner; end;\n"
     "begin b := TButton.Create(nil); Outer; end.",
     "!A nested routine cannot handle events: 'Inner'"},
    {"var b: TButton; begin b := TButton.Create(nil); b.Parent := TStringList.Create; end.", "!Invalid class typecast"},
    {"var b: TButton; begin b := TButton.Create(nil); b.Parent := b; end.", "!Control cannot be its own parent"},
    {"var p, q: TPanel; begin p := TPanel.Create(nil); q := TPanel.Create(nil); p.Parent := q; q.Parent := p; end.",
     "!Control cannot be its own parent"},
    {"var f: TForm; p, q: TPanel; begin f := TForm.Create(nil); p := TPanel.Create(f); p.Parent := f; q := TPanel.Create(f);\n"
     "q.Parent := p; try f.Parent := q; except Result := 'odmowa;'; end; q.Parent := f;\n"
     "Result := Result + BoolToStr(q.Parent = f, True) + BoolToStr(p.Parent = f, True); end.",
     "Str:odmowa;TrueTrue"},
    {"var e: TEdit; begin e := TEdit.Create(nil); e.Checked := True; end.", "!Undeclared Identifier 'Checked'"},
    {"var f: TForm; begin f := TForm.Create(nil); TButton.Create(f); Result := f.Components[1].Name; end.",
     "!List index out of bounds (1)"},
    {"var f: TForm; begin f := TForm.Create(nil); Result := f.Controls[-1].Name; end.", "!List index out of bounds (-1)"},
    {"var f: TForm; begin f := TForm.Create(nil); f.SetBounds(1, 2, 3); end.", "!Not enough parameters"},
};

TEST_F(ScriptForms, EventHandlersAndWrongUses)
{
    for (const auto &c : kEventCases)
        EXPECT_EQ(result(c[0]), QString::fromUtf8(c[1])) << c[0];
}

TEST_F(ScriptForms, DialogRoutinesApplicationAndScreen)
{
    // One answer and one input are queued. MessageDlg takes mrYes and InputBox takes "Ala". The
    // expected result shows InputQuery returning False and leaving s unchanged.
    w.messages.answers.enqueue(mrYes);
    w.messages.inputs.enqueue(QStringLiteral("Ala"));
    EXPECT_EQ(result("var s: string; begin s := 'bez zmian'; "
                     "Result := IntToStr(MessageDlg('Usunąć?', mtConfirmation, [mbYes, mbNo], 0)) + '|' + "
                     "InputBox('Osoba', 'Imię', 'x') + '|' + BoolToStr(InputQuery('Osoba', 'Nazwisko', s), True) + '|' + s; end."),
              QStringLiteral("Str:6|Ala|False|bez zmian"));
    // One dialog is recorded for each routine, and the button set [mbYes, mbNo] reaches the
    // service as mbYesNo.
    ASSERT_EQ(w.messages.shown.size(), 3);
    EXPECT_EQ(w.messages.shown[0].buttons, mbYesNo);
    EXPECT_EQ(w.messages.shown[1].caption, QStringLiteral("Osoba"));

    // ExeName must name the running test binary. Screen is only checked to report positive sizes.
    EXPECT_EQ(result("begin Application.Title := 'Zolvi test'; Application.ProcessMessages; "
                     "Result := Application.Title + '|' + ExtractFileName(Application.ExeName) + '|' + "
                     "BoolToStr((Screen.Width > 0) and (Screen.Height > 0), True); end."),
              QStringLiteral("Str:Zolvi test|") + QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                  + QStringLiteral("|True"));
}

TEST_F(ScriptForms, MainFormAndItsNamedControls)
{
    // A document is opened first; the expected result below reads one entry in OpenFiles.
    w.newDocument(0);
    EXPECT_EQ(result("begin MainForm1.Caption := 'Zolvi - test'; MainForm1.Width := 640; MainForm1.Height := 480; "
                     "MainForm1.Left := 20; MainForm1.Top := 30; Result := MainForm1.Caption + '|' + MainForm1.ClassName + '|' + "
                     "IntToStr(MainForm1.Width) + 'x' + IntToStr(MainForm1.Height) + '@' + IntToStr(MainForm1.Left) + ',' + "
                     "IntToStr(MainForm1.Top); end."),
              QStringLiteral("Str:Zolvi - test|TMainForm1|640x480@20,30"));
    // Setting the caption through MainForm1 changes the real window title.
    EXPECT_EQ(w.form().windowTitle(), QStringLiteral("Zolvi - test"));

    // 'hintmemo' finds HintMemo, so FindComponent ignores case. An unknown name gives nil, which
    // Assigned reports as False.
    EXPECT_EQ(result("var m: TMemo; begin m := TMemo(MainForm1.FindComponent('hintmemo')); "
                     "Result := m.ClassName + '|' + MainForm1.FindComponent('OpenFiles').ClassName + '|' + "
                     "IntToStr(TListBox(MainForm1.FindComponent('OpenFiles')).Items.Count) + '|' + "
                     "BoolToStr(Assigned(MainForm1.FindComponent('Brak')), True) + '|' + "
                     "MainForm1.FindComponent('EditTabs').Name; end."),
              QStringLiteral("Str:TMemo|TListBox|1|False|EditTabs"));

    // A control of the program stays where it is: the form that would take it is freed, by the script
    // or at the end of the run.
    QWidget *tabs = w.form().findChild<QWidget *>(QStringLiteral("EditTabs"));
    ASSERT_NE(tabs, nullptr);
    QWidget *tabsParent = tabs->parentWidget();
    // In the first script the script frees the form itself; in the second the form is left for the
    // end of the run. Both must be refused with the same message.
    for (const char *script : {"var F: TForm; W: TControl; begin F := TForm.Create(nil); "
                               "W := MainForm1.FindComponent('EditTabs'); W.Parent := F; F.Free; end.",
                               "var F: TForm; begin F := TForm.Create(nil); "
                               "TControl(MainForm1.FindComponent('EditTabs')).Parent := F; end."}) {
        EXPECT_EQ(result(script), QStringLiteral("!Kontrolka programu \"EditTabs\" nie może zmienić rodzica: skrypt "
                                                 "przenosi tylko kontrolki, które sam utworzył"))
            << script;
        // The control is still found under the main form and still has its original parent.
        ASSERT_EQ(w.form().findChild<QWidget *>(QStringLiteral("EditTabs")), tabs);
        EXPECT_EQ(tabs->parentWidget(), tabsParent);
    }

    // ShowMessage called as a member of MainForm1 still works and gives no result.
    EXPECT_EQ(result("begin MainForm1.ShowMessage('nadal'); end."), QStringLiteral("Null"));
    EXPECT_EQ(w.messages.texts().last(), QStringLiteral("nadal"));
}

// The lines and text of the program's own lists, combo boxes and memos are its data: a script reads
// them, and every write is refused, so the open documents, their list and typed text stay as they are.
TEST_F(ScriptForms, TheProgramsOwnListsAreReadOnly)
{
    // The first document gets typed text, so the test can check the text survives the refused
    // writes.
    TTextFile *doc = w.newDocument(0);
    doc->SetText(QStringLiteral("wpisany tekst"));
    w.newDocument(1);
    auto *openFiles = w.form().findChild<QListWidget *>(QStringLiteral("OpenFiles"));
    auto *memo = w.form().findChild<QPlainTextEdit *>(QStringLiteral("HintMemo"));
    auto *schemes = w.form().findChild<QComboBox *>(QStringLiteral("cbHTMLTagsDir"));
    ASSERT_TRUE(openFiles && memo && schemes);
    // These snapshots of the OpenFiles lines, the memo text and the combo count are taken before
    // any write is tried.
    const QStringList listed = [&] {
        QStringList l;
        for (int i = 0; i < openFiles->count(); ++i)
            l << openFiles->item(i)->text();
        return l;
    }();
    const QString hint = memo->toPlainText();
    const int schemeCount = schemes->count();
    const QString refused = QStringLiteral("!Kontrolka programu \"%1\" jest tylko do odczytu: skrypt zmienia "
                                           "zawartość tylko kontrolek, które sam utworzył");
    const struct
    {
        const char *script;
        const char *control;
    } cases[] = {
        {"begin TListBox(MainForm1.FindComponent('OpenFiles')).Items.Add('obcy.txt'); end.", "OpenFiles"},
        {"begin TListBox(MainForm1.FindComponent('OpenFiles')).Items.Clear; end.", "OpenFiles"},
        {"begin TListBox(MainForm1.FindComponent('OpenFiles')).Items.Delete(0); end.", "OpenFiles"},
        {"var l: TStringList; begin l := TStringList.Create; l.Add('a'); "
         "TListBox(MainForm1.FindComponent('OpenFiles')).Items := l; l.Free; end.", "OpenFiles"},
        {"begin TListBox(MainForm1.FindComponent('OpenFiles')).Items.Strings[0] := 'x'; end.", "OpenFiles"},
        {"begin TComboBox(MainForm1.FindComponent('cbHTMLTagsDir')).Items.Add('x'); end.", "cbHTMLTagsDir"},
        {"begin TMemo(MainForm1.FindComponent('HintMemo')).Lines.Add('x'); end.", "HintMemo"},
        {"begin TMemo(MainForm1.FindComponent('HintMemo')).Text := 'x'; end.", "HintMemo"},
        {"begin TMemo(MainForm1.FindComponent('HintMemo')).Clear; end.", "HintMemo"},
    };
    for (const auto &c : cases) {
        // Each write must fail with the read-only message naming the control. Afterwards the list,
        // the memo and the combo count must be unchanged.
        EXPECT_EQ(result(c.script), refused.arg(QLatin1String(c.control))) << c.script;
        QStringList now;
        for (int i = 0; i < openFiles->count(); ++i)
            now << openFiles->item(i)->text();
        EXPECT_EQ(now, listed) << c.script;
        EXPECT_EQ(memo->toPlainText(), hint) << c.script;
        EXPECT_EQ(schemes->count(), schemeCount) << c.script;
    }
    // Reading, and choosing a line, stay open to scripts; the documents are all still there.
    EXPECT_EQ(result("begin TListBox(MainForm1.FindComponent('OpenFiles')).ItemIndex := 0; "
                     "Result := IntToStr(TListBox(MainForm1.FindComponent('OpenFiles')).Items.Count) + '|' + "
                     "IntToStr(Documents.Count); end."),
              QStringLiteral("Str:2|2"));
    // The document's typed text is still there after all the refused writes.
    EXPECT_TRUE(doc->GetText().startsWith(QStringLiteral("wpisany tekst")));
    // A list the script made itself takes every change.
    EXPECT_EQ(result("var l: TListBox; begin l := TListBox.Create(nil); l.Items.Add('a'); l.Items.Add('b'); "
                     "l.Items.Delete(0); Result := l.Items.Text; l.Free; end."),
              QStringLiteral("Str:b\r\n"));
}

} // namespace
