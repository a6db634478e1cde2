#pragma once
// Combo boxes announced by their label. The toolkit's own accessible combo box answers its value
// for its name on this desktop; while a ComboBoxNames lives, a combo box answers the name given to
// it (else its label's text) and its value as the value, and an editable one's line edit carries
// that name too.
class QComboBox;
class QString;
class QWidget;

namespace zolvi {

class ComboBoxNames
{
public:
    // For every combo box of the program; or, with a window, for the combo boxes of that window only
    // (what a loadable library uses: its code is gone after its call, so it names its own window's).
    explicit ComboBoxNames(const QWidget *window = nullptr);
    ~ComboBoxNames(); // the last one takes the names away again

    // The window's combo boxes built so far answer their names: a box reads its first answers while
    // it is built, before it belongs to the window. A window calls this once it is complete.
    void nameWindowsComboBoxes();
    ComboBoxNames(const ComboBoxNames &) = delete;
    ComboBoxNames &operator=(const ComboBoxNames &) = delete;

private:
    const QWidget *m_window;
};

// What a screen reader announces for `box` while names are installed.
QString ComboBoxName(const QComboBox *box);

} // namespace zolvi
