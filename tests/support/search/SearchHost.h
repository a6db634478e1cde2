#pragma once
// The documents tests' host with scripted search dialogs: the find dialog's answer, the
// multi-clipboard window's user and the messages shown.
#include "support/documents/FakeHost.h"
#include "app/clipboard/MultiClipboard.h"
#include "app/search/SearchReplace.h"
#include "app/documents/DocumentKinds.h"

#include <QStringList>
#include <functional>

namespace zolvi::test {

class SearchHost : public FakeHost
{
public:
    // The user at the find dialog: edits the values and answers OK (true) or cancel (false).
    std::function<bool(FindDialogValues &)> findUser = [](FindDialogValues &) { return false; };
    QList<FindDialogValues> findShown;      // the values each dialog opened with
    std::function<void(MegaClipModel &)> megaClipUser = [](MegaClipModel &m) { m.show(); m.cancel(); };
    QStringList texts;                      // "caption|text" of every message

    bool findDialog(FindDialogValues &values) override
    {
        findShown.append(values);
        return findUser(values);
    }
    void megaClipDialog(MegaClipModel &model) override { megaClipUser(model); }
    void showText(const QString &caption, const QString &text) override { texts.append(caption + '|' + text); }

    // A new plain-text document holding `text` (CR LF line breaks), made current.
    TTextFile *doc(const QString &text)
    {
        auto *d = new TTextFile(*this, KindTXT, NewDocumentName);
        d->SetText(text);
        d->Modified = false;
        setCurrent(d);
        return d;
    }
};

// Resets the program-wide search state for each test.
inline void resetSearchState()
{
    searchState() = SearchState();
}

} // namespace zolvi::test
