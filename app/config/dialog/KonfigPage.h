#pragma once
// A page of the configuration dialog that takes part in its closing buttons. A page is a QWidget
// in KFBook; the pages that hold changes for OK also implement this interface.
#include <QString>

namespace zolvi {

class FileBatch;

class KonfigPage
{
public:
    virtual ~KonfigPage() = default;
    // OK: adds what the page holds to the files written together; when one of them cannot be
    // written, none is, and the dialog stays open.
    virtual void stage(FileBatch &batch) = 0;
    // After every file of OK was written.
    virtual void written() {}
    // "Anuluj" or Esc: undoes what the page changed live in the running program.
    virtual void cancel() {}
};

} // namespace zolvi
