#pragma once
// The HTML of a form: every value copied as typed, CR LF line ends.
#include "addons/formgen/FormModel.h"

#include <QByteArray>
#include <QString>

namespace zolvi::tessan {

QString ButtonToHtml(const TFButton &e);
QString CheckboxToHtml(const TFCheckbox &e);
QString RadioToHtml(const TFRadio &e);
QString TextToHtml(const TFTekst &e);
QString PasswordToHtml(const TFHaslo &e);
QString HiddenToHtml(const TFHidden &e);
QString ImageToHtml(const TFImage &e);
QString FileToHtml(const TFFile &e);
QString TextAreaToHtml(const TFLongtx &e);
QString SelectToHtml(const TFLista &e);
// The emitter that the element's ElementKind selects.
QString ElementToHtml(const TCForm &e);

QString GenerateFormHtml(const FormProperties &form, const FormElementList &elements);

// The preview page around a form: "<HTML><BODY>" + form + "</BODY></HTML>".
QString PreviewPage(const QString &formHtml);
// The page as the code viewer saves it: windows-1250, each of its lines ended by CR LF.
QByteArray PreviewFileBytes(const QString &pageText);
// The preview file under the editor's program folder (as the editor answers it).
QString PreviewFilePath(const QString &programPath);

} // namespace zolvi::tessan
