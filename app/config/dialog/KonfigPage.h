#pragma once
// A page of the configuration dialog that takes part in its closing buttons. A page is a QWidget
// in KFBook; the pages that hold changes for OK also implement this interface.
#include <QString>

namespace zolvi {

class KonfigPage
{
public:
    virtual ~KonfigPage() = default;
    // OK: writes what the page holds. False with the file that could not be written; the dialog
    // then stays open and writes nothing after it.
    virtual bool write(QString &failedFile) = 0;
    // "Anuluj" or Esc: undoes what the page changed live in the running program.
    virtual void cancel() {}
};

} // namespace zolvi
